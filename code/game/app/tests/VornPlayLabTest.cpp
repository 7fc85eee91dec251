// The forensic lab in the real game, from its door in the Hall (440, 140),
// with the coffee's swab taken in Noemie's car (door 365, 130) by the test
// kit (347, 245) first:
// the blood and fibre samples prepared on the table and put under the
// microscope, each microscope set by its controls until the image is sent,
// the blood's dead cells then marked in the lab's cell view and the fibre's
// match found in the carousel and printed; then the coffee exam's four tubes
// filled and labelled as the wall chart shows. Lab targets are listed in
// tools/rooms/locations/ForensicLab.cpp, the microscope's in
// tools/rooms/BloodExamMicroscope.cpp; game panel: back (40, 23); a word is
// closed at (420, 650).
#include "game/app/testing/VornRun.h"

#include <tuple>

using namespace testkit::game;

namespace {

// The cover glass on the prepared slide, the covered slide under the
// microscope and the microscope opened, its first word closed.
const char* IntoTheMicroscope = R"(
click 555 487              # the cover glass
wait_frames 4
click 575 437              # on the slide
wait_frames 4
click 575 437              # the covered slide
wait_frames 4
click 100 200              # under the microscope
wait_frames 4
click 100 200              # the microscope
wait_room BloodExamMicroscope
wait_play 5
wait_frames 10
click 420 650              # a word at the microscope closed
wait_frames 10
)";

// The image sent (a second's wait, three seconds' upload), back to the lab,
// her word there closed.
const char* SentAndBack = R"(
wait_frames 110
click 920 15               # the panel's back
wait_room ForensicLab
wait_play 5
wait_frames 10
click 420 650              # her word on coming back closed
wait_frames 8
)";

// The fibre exam's: light stop 4, focus stop 12, lens x10, magenta.
const char* FibreSettings = R"(
click 880 470              # light: four stops down from the top
wait_frames 5
click 880 470
wait_frames 5
click 880 470
wait_frames 5
click 880 470
wait_frames 5
drag 180 110 180 290       # focus: the marker from stop 0 to stop 12
wait_frames 5
click 357 490              # lens x10
wait_frames 5
click 606 550              # the magenta filter
)";

// The cell view (262, 60 - 762, 360) over the 720 x 440 blood picture: a
// drag beyond its edges stops it there, so three drags show it with its
// corner at the view's (picture x 0 to 500, y 0 to 300), moved 220 left
// (x 220 to 720) and then 140 up (y 140 to 440). Each of the twenty dead cells
// (24 x 24, listed in the room's options) is clicked at its middle where it
// shows; the last one is left for the test to see the others grey first.
const char* NineteenCells = R"(
drag 500 200 700 330       # the picture's corner to the view's
click 615 159              # cells 1, 3, 6, 7, 8, 9, 11, 15, 16, 18, 20
click 333 119
click 343 341
click 503 101
click 372 304
click 712 117
click 410 196
click 580 296
click 431 352
click 469 134
click 665 131
drag 600 200 300 200       # 220 to the left
click 612 130              # cells 4, 13, 19, 10
click 660 113
click 718 178
click 628 299
drag 500 300 500 100       # 140 up
click 468 275              # cells 2, 5, 12, 14
click 438 240
click 709 263
click 654 241
wait_frames 4
)";

const std::string Script = std::string(IntoTheHall) + R"(
click 347 245              # the test kit
wait_frames 60
click 365 130              # into Noemie's car
wait_room RestStopCarInteriorNoemie
wait_play 5
wait_frames 30
move 512 754               # the strip opens
wait_frames 60
click 328 718              # the test kit onto the cursor
wait_frames 5
click 620 520              # on the spilled coffee: the swab for the lab
wait_frames 120
click 950 450              # out
wait_room Hall
wait_play 5
)" + IntoTheLabWithTheBloodDrop + IntoTheMicroscope + R"(
screenshot                 # 0: the blood slide's card
)" + BloodSettings + SentAndBack + NineteenCells + R"(
screenshot                 # 1: nineteen cells marked
click 379 228              # the twentieth, cell 17
wait_frames 10
screenshot                 # 2: the blood exam done, the fibre exam's table
click 685 450              # a fibre from the bag
wait_frames 4
click 575 437              # on the slide
wait_frames 4
click 345 503              # the water pipette
wait_frames 4
click 575 437              # a drop on the fibre: the pipette goes back
wait_frames 4
)" + IntoTheMicroscope + R"(
screenshot                 # 3: the fibre slide's card
)" + FibreSettings + SentAndBack + R"(
click 325 170              # the carousel turned left: from wool round to nylon
wait_frames 4
click 512 298              # printed: not the sample's fibre
wait_frames 8
screenshot                 # 4: nylon, her word on it
click 420 650              # her word closed
wait_frames 8
click 699 170              # turned right twice: wool, then cotton
wait_frames 4
click 699 170
wait_frames 4
click 512 298              # printed: the match
wait_frames 8
screenshot                 # 5: cotton printed, the fibre exam done
click 420 650              # her word on the match
wait_frames 8
click 420 650              # the fibre exam's last word
wait_frames 8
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
click 577 542              # label A onto tube 1 (where tube 4 started)
wait_frames 4
click 960 480
wait_frames 4
click 627 542              # B onto tube 2
wait_frames 4
click 900 480
wait_frames 4
click 677 542              # C onto tube 3
wait_frames 4
click 840 480
wait_frames 4
click 727 542              # D onto tube 4
wait_frames 4
click 780 480
wait_frames 8
click 420 650              # every label right
wait_frames 8
click 420 650              # the explanation
wait_frames 10
screenshot                 # 6: the lab done
close
)";

// The result plates' green, the wall, a label's olive, the darkest and the
// palest coffee behind the tube's glass.
constexpr uint32_t Done = 0x2A7A3A, Wall = 0xD8DCE0, Label = 0x9A8A30, Coffee = 0x7E6756, PaleCoffee = 0xD3BFA3;
// A dead cell's ring in its brown tint and marked grey; the fibres' threads.
constexpr uint32_t Dead = 0x603913, Marked = 0xACACAC, Nylon = 0x60C0F0, Cotton = 0xF8F8F8;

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
    // Nineteen cells grey, the last one still brown; its click ends the exam,
    // the view and its heading go.
    // At the microscope, the card of the slide under it: its filter's swatch
    // (the card at 8, 70; the swatch from 16, 204), green for the blood and
    // magenta once the fibre exam has begun.
    ExpectPixel(Screenshot(0), 20, 208, 0x40FF40, "the blood card's green");
    ExpectPixel(Screenshot(3), 20, 208, 0xFF40FF, "the fibre card's magenta");
    const Shot marking = Screenshot(1), blood = Screenshot(2);
    for (const auto& [x, y] : {std::pair{468, 275}, {438, 240}, {709, 263}, {654, 241}})
        ExpectPixel(marking, x + 8, y, Marked, "a marked cell");
    ExpectPixel(marking, 379 + 8, 228, Dead, "the last dead cell");
    ExpectPixel(marking, 564, 8, Wall, "no BLOOD OK yet");
    ExpectPixel(blood, 564, 8, Done, "BLOOD OK");
    ExpectPixel(blood, 387, 228, Wall, "the cell view closed");
    ExpectPixel(blood, 740, 50, Wall, "its heading gone");
    ExpectPixel(blood, 714, 8, Wall, "no FIBRE OK yet");
    ExpectPixel(blood, 580, 425, 0x90A8B8, "a clean slide for the fibre");
    // The carousel turned left to nylon and printed: refused; then right to cotton: the match.
    const Shot nylon = Screenshot(4), cotton = Screenshot(5);
    EXPECT_TRUE(nylon.Has(362, 100, 300, 170, Nylon, 8)) << "nylon's threads";
    ExpectPixel(nylon, 714, 8, Wall, "no FIBRE OK for nylon");
    EXPECT_TRUE(cotton.Has(362, 100, 300, 170, Cotton, 6)) << "cotton's threads";
    EXPECT_FALSE(cotton.Has(362, 100, 300, 170, Nylon, 8)) << "nylon still shown";
    ExpectPixel(cotton, 714, 8, Done, "FIBRE OK");
    const Shot done = Screenshot(6);
    // The result plates lie right of the panel's SOLVE button, none under it.
    for (const auto& [x, y, what] : {std::tuple{714, 8, "FIBRE OK"}, {564, 36, "COFFEE OK"}, {714, 36, "LAB DONE"}})
        ExpectPixel(done, x, y, Done, what);
    // Tube 1 (from x 940) filled and labelled: the label hangs 30 below its top.
    ExpectPixel(done, 950, 520, Coffee, "coffee in tube 1");
    ExpectPixel(done, 946, 455, Label, "label A on tube 1");
    // Tube 4 (from x 760) filled low and pale, as the wall chart's D: its
    // contents' last 12 pixels above the glass's bottom.
    ExpectPixel(done, 770, 550, PaleCoffee, "pale coffee low in tube 4");
    EXPECT_FALSE(Shot::Near(done.At(770, 530), PaleCoffee, 16)) << "tube 4 above its level";
    // The chart on the wall (790, 100): A's tube full and dark, D's low and pale.
    ExpectPixel(done, 825, 260, 0x603010, "the chart's A");
    ExpectPixel(done, 972, 286, 0xDCB080, "the chart's D");
}

} // namespace
