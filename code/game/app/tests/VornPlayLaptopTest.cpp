// The laptop rooms in the real game: the Hall's laptop door opens Ardelle's
// laptop, whose search form is typed with scripted keys (Enter moves to the
// next field, and from the fourth searches), then the records are clicked to
// the solving one. Back in the Hall, the broken laptop: its twelve loose keys
// carried into their holes, the thirteenth picked into the inventory and
// dropped from the strip, then the power key.
// Targets (game pixels; tools/rooms/locations/ArdelleLaptop.cpp,
// tools/rooms/locations/LaptopRestore.cpp and tools/rooms/HallCodes.cpp
// document the rooms):
//   Hall: the laptop doors (215, 130) and (215, 200)
//   ArdelleLaptop: RECORDS (630, 360), the Tessavan record (500, 170), the
//   desk (100, 500)
//   LaptopRestore: key n's size (40 + 8 ((n-1) mod 3)) x 40; its hole at
//   (290 + 66 (n-1), 300) for n <= 7, else (323 + 66 (n-8), 370); loose keys
//   1..6 left and 7..12 right, see KeyCentres; the key by the desk (910, 485),
//   the power key (720, 452)
#include "game/app/testing/VornRun.h"

using namespace testkit::game;

namespace {

int KeyWidth(int n) { return 40 + 8 * ((n - 1) % 3); }

// The clicks that carry each loose key into its hole, held by its centre.
std::string KeyCentres()
{
    std::string lines;
    for (int n = 1; n <= 12; ++n) {
        const int i = (n - 1) % 6, w = KeyWidth(n);
        const int looseX = (n <= 6 ? (i % 2 ? 150 : 60) : (i % 2 ? 910 : 820)) + w / 2;
        const int looseY = 120 + 140 * (i / 2) + 20;
        const int holeX = (n <= 7 ? 290 + 66 * (n - 1) : 323 + 66 * (n - 8)) + w / 2;
        const int holeY = (n <= 7 ? 300 : 370) + 20;
        const std::string hole = std::to_string(holeX) + " " + std::to_string(holeY);
        lines += "click " + std::to_string(looseX) + " " + std::to_string(looseY) + "\nwait_frames 2\nmove " + hole +
                 "\nwait_frames 2\nclick " + hole + "\nwait_frames 2\n";
    }
    return lines;
}

const std::string LaptopWalk = std::string(IntoTheHall) + R"(
click 215 130              # the laptop door
wait_room ArdelleLaptop
wait_play 5
wait_frames 10
type tessavan ardelle
key 28
type night ferry
key 28
type pier 9
key 28
type 1987
wait_frames 5
screenshot                 # 0: the form filled in
key 28                     # search
wait_frames 20
screenshot                 # 1: the results
click 630 360              # RECORDS
wait_frames 30
click 500 170              # the Tessavan record
wait_frames 30
screenshot                 # 2: the solving record
click 920 15               # the panel's back to the Hall
wait_room Hall
wait_play 5
click 215 200              # the broken laptop's door
wait_room LaptopRestore
wait_play 5
wait_frames 10
)" + KeyCentres() + R"(
screenshot                 # 3: the twelve keys in
click 910 485              # the key by the desk, into the inventory
wait_play 9
click 512 546              # Continue: Mira's word on where the key went
wait_play 5
move 512 754               # the inventory strip opens
wait_frames 40
click 330 716              # the key from its slot
wait_frames 10
move 673 390
wait_frames 3
click 673 390              # into the last hole
wait_frames 10
click 720 452              # the power key
wait_frames 70
screenshot                 # 4: the screen on
close
)";

class VornPlayLaptop : public VornGame {};

TEST_F(VornPlayLaptop, TheSearchFindsTheRecordAndTheKeyboardIsRebuilt)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("laptop", LaptopWalk), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const std::string& line : log) {
        const bool ours = line.find("ArdelleLaptop") != std::string::npos || line.find("sys_s") != std::string::npos;
        EXPECT_FALSE(ours && line.find("not found") != std::string::npos) << line;
        EXPECT_EQ(line.find("Not find class"), std::string::npos) << line;
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
    }
    const Shot form = Screenshot(0), results = Screenshot(1), record = Screenshot(2), keys = Screenshot(3),
               screen = Screenshot(4);
    ExpectPixel(form, 730, 128, 0xFFFFFF, "form: the first field");
    EXPECT_TRUE(form.Has(400, 115, 140, 25, 0x203050, 40)) << "form: the typed names";
    ExpectPixel(form, 500, 23, 0x6A3A8A, "form: the solve button");
    ExpectPixel(results, 730, 128, 0xDCE4EE, "results: the page over the form");
    ExpectPixel(record, 440, 445, 0x2A7A3A, "record: SOLVED shown");
    ExpectPixel(record, 512, 23, 0x5A4634, "record: the solve button gone");
    ExpectPixel(keys, 296, 305, 0xE0E0E0, "keyboard: the first key in its hole");
    ExpectPixel(keys, 660, 378, 0x181818, "keyboard: the last hole empty");
    ExpectPixel(keys, 600, 200, 0x101820, "keyboard: the screen off");
    ExpectPixel(screen, 660, 378, 0xE0E0E0, "keyboard: the inventory's key in the last hole");
    ExpectPixel(screen, 600, 200, 0x3060C0, "keyboard: the blog on the screen");
    ExpectPixel(screen, 440, 493, 0x2A7A3A, "keyboard: REPAIRED");
}

} // namespace
