// The storage robot and console in the real game, from their doors in the
// Hall (405, 180 and 405, 240): the robot's four parts picked and fitted (the
// claw dragged out of the strip and let go on its place, the others clicked; the
// chain dropped on a swung peg where it reaches out beyond the chain's place,
// as a player drops it), the necklace's address dialled and fetched, the wall
// clicked to step back to the Hall; the console's arm, working once the
// necklace is fetched, sent to the ledger's address and its box opened; back
// at the robot, its line and its hint name what it still has to fetch, while
// its Hall plate waits. Targets are those documented in
// tools/rooms/locations/StorageRobot.cpp and StorageRobotEx.cpp; the
// inventory strip opens under the mouse at the bottom, its first slot at 328, 718.
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace testkit::game;

namespace {

class VornPlayStorageRobot : public VornGame {};

// The strip opened and its first item taken onto the cursor.
const char* FirstInStrip = R"(
move 512 754               # the strip opens
wait_frames 25
click 328 718
wait_frames 3
)";

// From the Hall: the door at (x, y) to the room, Mira's first word there closed.
std::string ThroughTheDoor(int x, int y, const std::string& room)
{
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait_room " + room +
           "\nwait_play 5\nwait_frames 5\nclick 440 650\nwait_frames 3\n";
}

std::string Script()
{
    const std::string fit = FirstInStrip;
    return std::string(IntoTheHall) + ThroughTheDoor(440, 205, "StorageRobot") + R"(
click 955 495              # the claw, band, gear and chain, picked in the order they are fitted
wait_frames 20
click 885 495
wait_frames 20
click 955 430
wait_frames 20
click 885 430
wait_frames 150            # their names shown one after another, all four in the strip
)" + "move 512 754\nwait_frames 25\ndrag 328 718 390 360 0     # the claw dragged out of the strip onto its place in one frame\nwait_frames 3\n" +
           fit + "click 310 360              # the band\nwait_frames 3\n" +
           fit + "click 230 360              # the gear\nwait_frames 3\n" +
           "screenshot                 # 0: three parts in, the chain's place still empty\n" + fit + R"(
move 88 347                # the chain beside its place: the pegs swing in across it
wait_frames 5
screenshot                 # 1: the pegs swung
click 88 347               # dropped on the right peg's hook plate, out beyond the place
wait_frames 5
screenshot                 # 2: repaired
clicks 585 360 2           # 2761, the necklace's address
clicks 645 360 7
clicks 705 360 6
clicks 765 360 1
click 860 360              # ENTER: the robot rides out
wait_frames 40
screenshot                 # 3: at the shelves, seen only inside its window
wait_frames 45
screenshot                 # 4: back with the box and the necklace
click 205 485              # the necklace picked
wait_frames 30
click 920 15               # the panel's back to the Hall
wait_room Hall
wait_play 5
)" + ThroughTheDoor(440, 265, "StorageRobotEx") + R"(
clicks 556 320 3           # 3-1-4-2, the ledger's address, by the right arrows
clicks 656 320 1
clicks 756 320 4
clicks 856 320 2
click 935 320              # ENTER: the arm rides out
wait_frames 10
screenshot                 # 5: the arm out
wait_frames 30
click 140 220              # its box opened
wait_frames 5
click 340 425              # the ledger picked: its page shown
wait_frames 30
screenshot                 # 6: the first task done
click 920 15               # the panel's back to the Hall
wait_room Hall
wait_play 5
wait_frames 20
screenshot                 # 7: the robot's plate waits for the book and the roll-up
click 440 205              # the robot again
wait_room StorageRobot
wait_play 5
wait_frames 10
screenshot                 # 8: its line names what is still to fetch
click 150 722              # the hint
wait_frames 10
screenshot                 # 9: the hint names the book and its address
close
)";
}

constexpr uint32_t Bench = 0x5A4A3A;  // the repair bench behind the chain
constexpr uint32_t Steel = 0x7A8088;  // the restored chain
constexpr uint32_t PegIron = 0x34383E; // the chain's empty pegs
constexpr uint32_t Robot = 0xC04030;  // the repaired robot's body
constexpr uint32_t Window = 0x506070; // the aisle in the robot's window
constexpr uint32_t Wall = 0x3A4048;   // the storage's wall around the window
constexpr uint32_t Box = 0x9A6A3A;    // the box on the robot
constexpr uint32_t Necklace = 0xE0D060; // the necklace from the box
constexpr uint32_t Floor = 0x2A2E30;  // the console room's floor
constexpr uint32_t Page = 0xD8D0B0;   // the ledger's page
constexpr uint32_t RobotPlate = 0x5A4A2A; // the Hall's robot plate, no band over its foot
constexpr uint32_t Balloon = 0xE9DEBF;    // Mira's balloon

TEST_F(VornPlayStorageRobot, RepairedItFetchesTheNecklaceThenTheConsoleTheLedger)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("robot", Script()), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "umbr Engine stopped"));
    for (const char* bad : {"timed out", "not founded", "Not find class", "CStorageRobot"})
        EXPECT_FALSE(HasFragment(log, bad)) << bad;

    const Shot empty = Screenshot(0), swung = Screenshot(1), repaired = Screenshot(2), out = Screenshot(3);
    const Shot back = Screenshot(4), arm = Screenshot(5), done = Screenshot(6);
    // Until the chain is in, its place shows the bare pegs, no links: the left peg's rod
    // (112..117) and its hook plate, the bench where a link was drawn beside the rod.
    ExpectPixel(empty, 114, 340, PegIron, "the left peg's rod");
    ExpectPixel(empty, 108, 330, Bench, "no link beside the rod");
    EXPECT_FALSE(empty.Has(100, 320, 70, 80, Steel, 8)) << "no chain in its place";
    ExpectPixel(swung, 115, 395, Bench, "the left peg swung up from its place");
    ExpectPixel(repaired, 160, 210, Robot, "the robot repaired");
    ExpectPixel(repaired, 115, 395, Steel, "the restored chain");
    EXPECT_TRUE(out.Has(800, 160, 80, 100, Robot, 16)) << "the robot at the shelves";
    ExpectPixel(out, 160, 210, Window, "gone from home");
    ExpectPixel(out, 900, 210, Wall, "nothing drawn beyond the window");
    ExpectPixel(back, 160, 205, Box, "the box on the robot");
    ExpectPixel(back, 205, 470, Necklace, "the necklace brought");
    // One way back, the panel's: no plate of the room's own beside it, the backdrop shown throughout.
    ExpectPixel(arm, 30, 515, Floor, "the floor while the arm travels");
    ExpectPixel(done, 30, 515, Floor, "the floor once it is back");
    ExpectPixel(done, 590, 470, Page, "the ledger's page");
    const Shot hall = Screenshot(7), again = Screenshot(8), hint = Screenshot(9);
    ExpectPixel(hall, 406, 228, RobotPlate, "the robot's plate not marked: two fetches left");
    ExpectPixel(again, 300, 640, Balloon, "its line on entry");
    ExpectPixel(hint, 300, 640, Balloon, "its hint");
}

// Four things of the Hall in the strip (the rice paper, the tape, the pencil
// and the screwdriver at 570, 485, 557, 517, 585, 530 and 365, 277), then the
// robot's claw and band picked: the strip, held open under the pointer on its
// first slot while the band flies in, does not scroll, so the paper stays
// under the pointer. The claw's place clicked with nothing held names the
// claw in the strip.
const std::string StripHeldScript = std::string(IntoTheHall) + R"(
click 570 485
wait_frames 60
click 557 517
wait_frames 60
click 585 530
wait_frames 60
click 365 277
wait_frames 60
)" + ThroughTheDoor(440, 205, "StorageRobot") + R"(
click 955 495              # the claw: the fifth in the strip
wait_frames 120
click 885 495              # the band, and at once the pointer on the strip's first slot
move 512 754
wait_frames 25
move 328 718
wait_frames 5
screenshot                 # 0: the strip under the pointer, the band on its way
wait_frames 120
screenshot                 # 1: the band in: the strip has not moved
move 440 600
wait_frames 5
click 440 650              # the band's word closes
wait_frames 15
screenshot                 # 2: no word
click 390 360              # the claw's empty place, nothing held
wait_frames 15
screenshot                 # 3: Mira names the claw in the strip
close
)";

TEST_F(VornPlayStorageRobot, TheStripHeldUnderThePointerKeepsItsPlaceAndAPlaceNamesItsPart)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("robotstrip", StripHeldScript), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const char* bad : {"timed out", "not founded", "Not find class", "CStorageRobot"})
        EXPECT_FALSE(HasFragment(log, bad)) << bad;
    const Shot before = Screenshot(0), after = Screenshot(1);
    // The four slots' pictures, below the tooltip over the pointer.
    for (int x = 300; x < 660; x += 6)
        EXPECT_TRUE(Shot::Near(before.At(x, 728), after.At(x, 728), 8)) << "the strip at x " << x;
    EXPECT_FALSE(Shot::Near(Screenshot(2).At(300, 640), Balloon, 16)) << "no word";
    ExpectPixel(Screenshot(3), 300, 640, Balloon, "the claw's place names it in the strip");
}

} // namespace
