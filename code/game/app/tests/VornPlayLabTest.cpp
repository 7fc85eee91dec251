// The forensic lab in the real game, from its door in the Hall (440, 140):
// the blood and fibre samples prepared on the table and put under the
// microscope, each microscope puzzle solved by the panel's solve button, then
// the coffee exam's four tubes filled and labelled. Lab targets are listed in
// tools/rooms/locations/ForensicLab.cpp; game panel: back (40, 23), solve
// (512, 23), its question's Yes (402, 442); a word is closed at (420, 650).
#include "game/app/testing/VornRun.h"

using namespace testkit::game;

namespace {

// The microscope opened from the lab, solved on request and left.
const char* MicroscopeSolved = R"(
click 100 200              # the microscope
wait_room BloodExamMicroscope
wait_play 5
wait_frames 10
click 420 650              # a word at the microscope closed
wait_frames 4
click 512 23               # solve
wait_play 22
wait_frames 4
click 402 442              # Yes
wait_frames 10
click 40 23                # back
wait_room ForensicLab
wait_play 5
wait_frames 10
click 420 650              # her word on coming back closed
wait_frames 8
)";

// The cover glass on the prepared slide, the covered slide under the
// microscope, the microscope solved.
const std::string CoveredUnderTheMicroscope = std::string(R"(
click 555 487              # the cover glass
wait_frames 4
click 575 437              # on the slide
wait_frames 4
click 575 437              # the covered slide
wait_frames 4
click 100 200              # under the microscope
wait_frames 4
)") + MicroscopeSolved;

const std::string Script = std::string(IntoTheHall) + R"(
click 440 140              # the door to the lab
wait_room ForensicLab
wait_play 5
wait_frames 10
click 420 650              # Mira's first word in the lab closed
wait_frames 4
click 245 503              # the empty pipette
wait_frames 4
click 245 445              # blood from the dish
wait_frames 4
click 575 437              # a drop on the slide
wait_frames 4
)" + CoveredUnderTheMicroscope + R"(
screenshot                 # 0: the blood exam done, the fibre exam's table
click 685 450              # a fibre from the bag
wait_frames 4
click 575 437              # on the slide
wait_frames 4
click 345 503              # the water pipette
wait_frames 4
click 575 437              # a drop on the fibre
wait_frames 4
click 345 445              # the pipette back in its dish
wait_frames 4
)" + CoveredUnderTheMicroscope + R"(
click 420 650              # the coffee exam's first word
wait_frames 8
click 420 650              # its explanation
wait_frames 8
click 420 650              # the labels' warning
wait_frames 8
click 445 503              # the coffee pipette
wait_frames 4
click 780 490              # the four tubes
wait_frames 4
click 840 490
wait_frames 4
click 900 490
wait_frames 4
click 960 490
wait_frames 8
click 420 650              # every tube filled
wait_frames 8
click 577 592              # label A onto tube 1 (where tube 4 started)
wait_frames 4
click 960 480
wait_frames 4
click 627 592              # B onto tube 2
wait_frames 4
click 900 480
wait_frames 4
click 677 592              # C onto tube 3
wait_frames 4
click 840 480
wait_frames 4
click 727 592              # D onto tube 4
wait_frames 4
click 780 480
wait_frames 8
click 420 650              # every label right
wait_frames 8
click 420 650              # the explanation
wait_frames 10
screenshot                 # 1: the lab done
close
)";

// The result plates' green, the wall, a label's olive, coffee behind the tube's glass.
constexpr uint32_t Done = 0x2A7A3A, Wall = 0xD8DCE0, Label = 0x9A8A30, Coffee = 0x7E6756;

class VornPlayLab : public VornGame {};

TEST_F(VornPlayLab, TheThreeExamsInTheirOrder)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("lab", Script), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "umbr Engine stopped"));
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
        EXPECT_EQ(line.find("Serialization error"), std::string::npos) << line;
    }
    const Shot blood = Screenshot(0), done = Screenshot(1);
    ExpectPixel(blood, 334, 8, Done, "BLOOD OK");
    ExpectPixel(blood, 610, 8, Wall, "no FIBRE OK yet");
    ExpectPixel(blood, 580, 425, 0x90A8B8, "a clean slide for the fibre");
    for (const auto& [x, what] : {std::pair{610, "FIBRE OK"}, {634, "COFFEE OK"}, {784, "LAB DONE"}})
        ExpectPixel(done, x, 8, Done, what);
    // Tube 1 (from x 940) filled and labelled: the label hangs 30 below its top.
    ExpectPixel(done, 950, 520, Coffee, "coffee in tube 1");
    ExpectPixel(done, 946, 455, Label, "label A on tube 1");
}

} // namespace
