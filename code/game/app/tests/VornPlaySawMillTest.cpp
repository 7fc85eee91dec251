// The saw mill in the real game. The Hall's SAW MILL door (630, 292, 70 x 45)
// opens the yard, where the clothes, the gas can and the matches are picked
// (tools/rooms/locations/SawMillExterior.cpp documents the targets). The
// mill's door takes Mira in; entered in the clean clothes, the hall fades to
// black and swaps them for the bloody ones. The luminol is picked, the
// casing (400, 240) opens its close-up at (212, 105), whose lid is clicked
// open (the demo's event) and read on the next entry; the luminol, taken
// from the inventory strip (slots at x 330 + 90 n, y 716 once the mouse is
// at 512, 754), is sprayed dab by dab over the traces until they show. Back
// in the hall the hose's nozzle washes the saw; in the yard the bloody
// clothes, the gas and the matches go into the bucket and burn. Back in the
// Hall the SAW MILL plate wears DONE; its LOG YARD door (630, 345, 70 x 45)
// opens the mill's log yard, whose pile tells that the power is off, and the
// yard's door the workshop with the saw on its bench (SawMillLogs.cpp and
// SawMillWorkshop.cpp there).
#include "game/app/testing/VornRun.h"

#include <string>

using namespace testkit::game;

namespace {

const char* const CloseWords = "click 420 650\nwait_frames 5\n";
const char* const OpenStrip = "move 512 754\nwait_frames 30\n";
const char* const Bucket = "470 475";

std::string Click(int x, int y, int frames)
{
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait_frames " + std::to_string(frames) + "\n";
}

// The item in that slot of the strip (0 the first) taken onto the cursor.
std::string FromSlot(int slot) { return std::string(OpenStrip) + Click(330 + 90 * slot, 716, 3); }

std::string Into(const char* room)
{
    return std::string("wait_room ") + room + "\nwait_play 5\n";
}

// From the Hall into the casing's close-up with the luminol picked and the
// clothes swapped (screenshot 0: the mill's hall going dark), Mira's word closed.
std::string ToTheCasing()
{
    std::string s = IntoTheHall;
    s += "click 665 314              # the SAW MILL door\n" + Into("SawMillExteriorCE") + "wait_frames 10\n";
    s += CloseWords;
    for (const auto& [x, y] : {std::pair{105, 210}, {185, 200}, {270, 235}})
        s += Click(x, y, 4); // trousers, shirt, shoes
    s += "click 780 330              # into the mill\n" + Into("SawMillInteriorCE") + "wait_frames 10\n";
    s += CloseWords; // the fade runs once Mira's words are closed
    s += "wait_frames 2\nscreenshot                 # 0: the hall going dark\nwait_frames 70\n";
    s += Click(170, 525, 4); // the luminol
    s += "click 400 240              # the casing\n" + Into("SawMillCasingCE") + "wait_frames 10\n";
    s += CloseWords;
    return s;
}

std::string Script()
{
    std::string s = ToTheCasing();
    s += Click(512, 185, 10); // the lid: opened by the demo's event
    s += "click 100 300              # beside the close-up: back\n" + Into("SawMillInteriorCE");
    s += "click 400 240              # the casing again: the lid open at entry\n" + Into("SawMillCasingCE");
    s += FromSlot(3); // the luminol, after the three bloody clothes
    for (int y = 300; y <= 370; y += 35)
        for (int x = 432; x <= 592; x += 40)
            s += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    s += "wait_frames 5\nscreenshot                 # 1: the traces shown, TRACES\n";
    s += CloseWords;
    s += "click 100 300              # beside the close-up: back\n" + Into("SawMillInteriorCE");
    s += Click(850, 320, 3); // the nozzle from the hose ...
    s += Click(400, 240, 5); // ... onto the casing
    s += CloseWords;
    s += "wait_frames 70             # 1 s of washing\nscreenshot                 # 2: the saw washed\n";
    s += "click 65 115               # the yard\n" + Into("SawMillExteriorCE");
    s += Click(605, 500, 4) + Click(672, 513, 4); // the gas can and the matches
    for (int i = 0; i < 3; ++i)
        s += FromSlot(0) + "click " + Bucket + "\nwait_frames 5\n"; // the bloody clothes
    s += FromSlot(0) + "click " + Bucket + "\nwait_frames 15\n" + CloseWords; // the gas can
    s += FromSlot(0) + "click " + Bucket + "\nwait_frames 15\n" + CloseWords; // the matches
    s += "move 900 600\nwait_frames 30\nscreenshot                 # 3: the clothes burning in the bucket\n";
    s += "click 965 67               # back to the Hall\n" + Into("Hall") + "wait_frames 10\n";
    s += "screenshot                 # 4: the SAW MILL plate DONE\n";
    s += "click 665 367              # the LOG YARD door\n" + Into("SawMillLogs") + "wait_frames 10\n";
    s += CloseWords;
    s += Click(320, 440, 10); // the log pile: the power is off
    s += "screenshot                 # 5: the log yard and what the pile says\n";
    s += CloseWords;
    s += "click 780 290              # into the workshop\n" + Into("SawMillWorkshop") + "wait_frames 10\n";
    s += CloseWords;
    s += "move 900 600\nwait_frames 10\nscreenshot                 # 6: the workshop, the saw on the bench\nclose\n";
    return s;
}

class VornPlaySawMill : public VornGame {};

TEST_F(VornPlaySawMill, TheCasingIsSprayedTheSawWashedTheClothesBurntAndTheLogYardAndWorkshopEntered)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("sawmill", Script()), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const char* bad : {"timed out", "Not find class", "is not founded", "Cannot find item", "String ["})
        EXPECT_FALSE(HasFragment(log, bad)) << bad;
    EXPECT_TRUE(HasLine(log, "umbr Engine stopped"));

    const Shot dark = Screenshot(0), sprayed = Screenshot(1), washed = Screenshot(2), burning = Screenshot(3);
    ASSERT_EQ(dark.width, 1024);
    ASSERT_EQ(washed.width, 1024);
    EXPECT_LT(dark.At(700, 100) >> 16, (washed.At(700, 100) >> 16) - 6) << "the hall going dark: " << std::hex
                                                                            << dark.At(700, 100);
    ExpectPixel(sprayed, 462, 325, 0x40D0FF, "casing: a trace shown");
    ExpectPixel(sprayed, 420, 500, 0x2A7A3A, "casing: TRACES");
    ExpectPixel(washed, 410, 425, 0x3070C0, "hall: the water under the saw");
    ExpectPixel(washed, 440, 320, 0x60A0E0, "hall: the saw wet, its blood gone");
    ASSERT_EQ(burning.width, 1024);
    // Flames: near-full red over little blue, nowhere in the yard's own colours there.
    int flames = 0;
    for (int y = 330; y < 450; ++y)
        for (int x = 380; x < 560; ++x)
            flames += (burning.At(x, y) >> 16) >= 0xE0 && (burning.At(x, y) & 0xFF) <= 0x90;
    EXPECT_GT(flames, 20) << "yard: the fire over the bucket";
    // The clothes' CLOTHES plate over the bucket (430, 410, 80 x 28) is gone with them: burnt.
    EXPECT_FALSE(burning.Has(430, 410, 80, 28, 0x8A2020, 6)) << "yard: no CLOTHES in the burnt bucket";

    // Sprayed, washed and burnt: the Hall's SAW MILL plate (630, 292, 70 x 45) is banded DONE.
    ExpectPixel(Screenshot(4), 631, 335, 0x1E6A2E, "Hall: the SAW MILL plate banded DONE");

    const Shot logs = Screenshot(5), workshop = Screenshot(6);
    ExpectPixel(logs, 220, 470, 0xC8A064, "log yard: a log's end");
    ExpectPixel(workshop, 520, 350, 0xB0B8C0, "workshop: the saw's blade");
    ExpectPixel(workshop, 640, 392, 0x8A6A40, "workshop: the bench");
}

// The lid opened, the close-up left and entered again, one press of the
// luminol on the small trace (close-up 370, 205): it glows under the pointer,
// the trace 120 pixels to its left stays dark.
TEST_F(VornPlaySawMill, LuminolGlowsUnderThePointer)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    std::string s = ToTheCasing();
    s += Click(512, 185, 10); // the lid
    s += "click 100 300              # beside the close-up: back\n" + Into("SawMillInteriorCE");
    s += "click 400 240              # the casing again\n" + Into("SawMillCasingCE");
    s += FromSlot(3);         // the luminol
    s += "move 582 310\nwait_frames 3\nscreenshot                 # 1: the luminol over the trace\n";
    s += "click 582 310\nmove 900 600\nwait_frames 5\nscreenshot                 # 2: the trace sprayed\nclose\n";
    ASSERT_EQ(Play("luminol", s), 0) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(Log(), "timed out")) << ReadText(userFolder / "umbr.log");
    const Shot sprayed = Screenshot(2);
    ExpectPixel(sprayed, 582, 310, 0x40D0FF, "the trace under the pointer");
    ASSERT_FALSE(Shot::Near(sprayed.At(462, 325), 0x40D0FF, 16)) << "the trace to its left";
}

// Mira's words in the yard name its next step: her first line, the clothes
// taken from the line (into the mill), the clothes turned bloody in the mill
// (out to the bucket), and the yard entered again with them (the bucket, a
// strip of each for the lab).
TEST_F(VornPlaySawMill, TheYardsWordsNameTheNextStep)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    std::string s = IntoTheHall;
    s += "click 665 314              # the SAW MILL door\n" + Into("SawMillExteriorCE") + "wait_frames 10\n";
    s += "screenshot                 # 0: the first line\n";
    s += CloseWords;
    for (const auto& [x, y] : {std::pair{105, 210}, {185, 200}, {270, 235}})
        s += Click(x, y, 4); // trousers, shirt, shoes
    s += "move 900 600\nwait_frames 80\nscreenshot                 # 1: the clothes taken\n";
    s += "click 780 330              # into the mill\n" + Into("SawMillInteriorCE") + "wait_frames 10\n";
    s += CloseWords;
    s += "wait_frames 70\nscreenshot                 # 2: the clothes bloody\n";
    s += CloseWords;
    s += "click 65 115               # the yard\n" + Into("SawMillExteriorCE") + "wait_frames 10\n";
    s += "screenshot                 # 3: the yard again\nclose\n";
    ASSERT_EQ(Play("yardwords", s), 0) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(Log(), "timed out")) << ReadText(userFolder / "umbr.log");
    for (int shot = 0; shot < 4; ++shot) {
        SCOPED_TRACE(shot);
        ExpectPixel(Screenshot(shot), 700, 645, 0xE9DEBF, "Mira's words shown");
    }
}

} // namespace
