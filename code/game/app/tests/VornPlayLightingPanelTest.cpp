// The lighting panels in the real game: the screwdriver from the Hall, the
// manual from the town square, whose panel box opens the first panel; its
// four screws turned out with the mouse, every switch set with the manual
// at hand, each wire tried on the clamp at its own place (clicked up from its
// bunch and the pointer jumping to the clamp and pressing in one go, or
// dragged from the bunch and let go on the clamp) and the rest done by
// the solve button (the column order is drawn anew in every game); the
// square's lamps lit. Then the Hall's door to the second panel, whose screws
// open it onto the answers; last, the later square's door, whose first visit
// fills the inventory strip.
// Targets (game pixels; tools/rooms/HallCars.cpp and
// tools/rooms/locations/LightingPanel.cpp document the rooms):
//   Hall: the screwdriver (365, 277), the square's door (740, 130), the second
//   panel's door (365, 318), the later square's (347, 361); square: the manual (490, 535), the panel box
//   (55, 255), the way to the Hall (985, 45); panels: screws centred at (192,
//   60), (832, 60), (192, 470), (832, 470); place p's state switch at (252 +
//   90p, 115), its watt switch 75 lower, its clamp at (252 + 90p, 270), the
//   bunch there at y 445; the step back at (80, 300). Inventory strip: slots
//   at x 330, 422 (y 716) once the mouse is at (512, 754).
#include "game/app/testing/VornRun.h"

namespace {

using namespace testkit::game;

// One screw: five half turns counter-clockwise, each a press beside its centre.
std::string TurnOut(int cx, int cy)
{
    std::string rows;
    for (int i = 0; i < 5; ++i) {
        const bool top = i % 2 == 0;
        rows += "drag " + std::to_string(top ? cx + 15 : cx - 15) + " " + std::to_string(cy) + " " +
                std::to_string(top ? cx - 15 : cx + 15) + " " + std::to_string(top ? cy - 4 : cy + 4) + "\n";
    }
    return rows;
}

std::string OpenTheLid()
{
    std::string rows = "move 512 754\nwait_frames 30\nclick 330 716              # the screwdriver\n";
    for (auto [x, y] : {std::pair{192, 60}, std::pair{832, 60}, std::pair{192, 470}, std::pair{832, 470}})
        rows += TurnOut(x, y);
    return rows + "wait_frames 20\n";
}

std::string SetTheColumns()
{
    std::string rows;
    for (int place = 0; place < 7; ++place) {
        const std::string x = std::to_string(252 + 90 * place);
        rows += "click " + x + " 115\nclicks " + x + " 190 2\n";
        if (place % 2 == 0) // clicked up, then the pointer jumps to the clamp and presses in one go
            rows += "click " + x + " 445\njump_click " + x + " 270\n";
        else // dragged and let go on the clamp: in four moves, or all in one frame (its release seen in the next)
            rows += "drag " + x + " 445 " + x + " 270" + (place == 5 ? " 0\nwait_frames 2" : "") + "\n";
    }
    return rows;
}

const std::string PanelWalk = std::string(IntoTheHall) + R"(
click 365 277              # the screwdriver
wait_frames 40
click 740 130              # the square's door
wait_room TownSquare
wait_play 5
wait_frames 20
click 490 535              # the manual
wait_frames 90
click 55 255               # the panel's box
wait_room LightingPanel
wait_play 5
wait_frames 20
click 430 650              # Mira's word closes
wait_frames 10
)" + OpenTheLid() + R"(
screenshot                 # 0: the lid open
)" + SetTheColumns() + R"(
wait_frames 10
screenshot                 # 1: a wire in every clamp
click 512 23               # solve
wait_play 22
wait_frames 10
click 402 442              # Yes
wait_frames 90
click 430 650              # its word closes
wait_frames 10
screenshot                 # 2: the panel lit
click 920 15               # the panel's back to the square
wait_room TownSquare
wait_play 5
wait_frames 20
screenshot                 # 3: the square's lamps
click 985 45               # the Hall
wait_room Hall
wait_play 5
click 365 318              # the second panel's door
wait_room LightingPanelInv3
wait_play 5
wait_frames 20
click 430 650
wait_frames 10
)" + OpenTheLid() + R"(
screenshot                 # 4: the second panel's answers
click 920 15               # the panel's back to the Hall
wait_room Hall
wait_play 5
click 347 361              # the later square's door
wait_room TownSquareInv5
wait_play 5
wait_frames 20
move 512 754
wait_frames 40
screenshot                 # 5: its gifts in the strip
close
)";

constexpr uint32_t Lamp = 0xF8E070, Won = 0x2A7A3A, Answers = 0x2050A0, Open = 0x30343A;

class VornPlayLightingPanel : public VornGame {};

TEST_F(VornPlayLightingPanel, ThePanelsLightTheSquareTheSecondShowsTheAnswersAndTheLaterSquareGives)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("panel", PanelWalk), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const char* bad : {"Not find class", "timed out", "CWiresClampsManager", "CScrewsManager"})
        EXPECT_FALSE(HasFragment(log, bad)) << bad << "\n" << ReadText(userFolder / "umbr.log");
    const Shot opened = Screenshot(0), plugged = Screenshot(1), lit = Screenshot(2), square = Screenshot(3),
               second = Screenshot(4), gifts = Screenshot(5);
    ExpectPixel(opened, 200, 380, Open, "panel: the opened panel where the lid was");
    // Each clamp's socket (its middle, dark while empty) holds a plug.
    for (int place = 0; place < 7; ++place)
        EXPECT_FALSE(Shot::Near(plugged.At(252 + 90 * place, 272), 0x202020, 16)) << "panel: the clamp at place " << place;
    ExpectPixel(lit, 738, 528, Won, "panel: LIGHTS ON");
    ExpectPixel(square, 225, 152, Lamp, "square: the left lamp");
    ExpectPixel(square, 375, 152, Lamp, "square: the third lamp");
    ExpectPixel(square, 525, 152, Lamp, "square: the right lamp");
    ExpectPixel(second, 320, 520, Answers, "second panel: the answers");
    ExpectPixel(second, 200, 380, Open, "second panel: opened");
    ExpectPixel(second, 738, 528, Won, "second panel: shown read");
    // The strip after the screwdriver: the hammer, tweezers, test kit and flashlight.
    ExpectPixel(gifts, 410, 708, 0x7A8088, "later square: the hammer");
    ExpectPixel(gifts, 514, 708, 0xB0B0C0, "later square: the tweezers");
    ExpectPixel(gifts, 590, 708, 0x3A7A5A, "later square: the test kit");
    ExpectPixel(gifts, 698, 708, 0xB0A020, "later square: the flashlight");
}

} // namespace
