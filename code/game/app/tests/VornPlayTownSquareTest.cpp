// The town square in the real game: the Hall's door opens it, the table is
// carried to its place, the hose picked and used on the spigot, then the bag
// of leaves taken up and the game saved while it rides the cursor (the window
// closed: a carried scene object keeps the in-game menu away). Continued, the
// bag stands at rest and the restore list shows the ticked task.
#include "game/app/testing/VornRun.h"

namespace {

using namespace testkit::game;

// Hall: the town square's door (740, 130). Square targets (see the head of
// tools/rooms/locations/TownSquare.cpp): the table (310, 425) and its place
// (450, 360), the hose coil (895, 260), the spigot (835, 395), the bag (355, 550).
const std::string SquareWalk = std::string(IntoTheHall) + R"(
screenshot                 # 0: the Hall with the square's door
click 740 130              # the door
wait_room TownSquare
wait_play 5
wait_frames 20
screenshot                 # 1: the square on entry, its restore list
click 310 425              # the table
wait_frames 10
click 450 360              # on its place
wait_frames 30
click 895 260              # the hose coil
wait_frames 90
move 512 754               # the inventory strip opens
wait_frames 40
click 330 716              # the hose
wait_frames 10
click 835 395              # on the spigot
wait_frames 20
click 355 550              # the bag rides the cursor
wait_frames 10
move 600 200
wait_frames 10
screenshot                 # 2: the bag on the cursor
close                      # saved as the window closes
)";

const char* ContinueInTheSquare = R"(
wait_state 7
wait_frames 20
click 512 216              # Play: continue
wait_room TownSquare
wait_play 5
move 600 200
wait_frames 20
screenshot                 # 3: the square continued
close
)";

class VornPlayTownSquare : public VornGame {};

TEST_F(VornPlayTownSquare, TheSquareIsSetToRightsAndASaveWhileCarryingPutsTheBagBack)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs xvfb-run and the staged game";
    ASSERT_EQ(Play("square", SquareWalk), 0) << ReadText(userFolder / "umbr.log");
    std::vector<std::string> log = Log();
    for (const char* bad : {"Not find class", "lock failed", "Error saving game", "timed out"})
        EXPECT_FALSE(HasFragment(log, bad)) << bad << "\n" << ReadText(userFolder / "umbr.log");
    const Shot hall = Screenshot(0), entry = Screenshot(1), riding = Screenshot(2);
    ExpectPixel(hall, 740, 105, 0x5A7A4A, "Hall: the square's door");
    ExpectPixel(entry, 310, 400, 0x8A5A2A, "square: the table at its first place");
    ExpectPixel(riding, 355, 570, 0xA89880, "square: the ground where the bag stood");
    ExpectPixel(riding, 625, 215, 0x303030, "square: the opened bag on the cursor");
    ExpectPixel(riding, 825, 435, 0x3A8A3A, "square: the hose on the spigot");
    ExpectPixel(riding, 100, 333, 0x2040C0, "restore list: the table's task struck");

    ASSERT_EQ(Play("continue", ContinueInTheSquare), 0) << ReadText(userFolder / "umbr.log");
    log = Log();
    for (const char* bad : {"Not find class", "Failed load the save-file", "Serialization error"})
        EXPECT_FALSE(HasFragment(log, bad)) << bad << "\n" << ReadText(userFolder / "umbr.log");
    const Shot continued = Screenshot(3); // numbered after the first run's three
    ExpectPixel(continued, 355, 570, 0x202020, "square: the bag at rest again");
    ExpectPixel(continued, 480, 345, 0x8A5A2A, "square: the table on its place");
    ExpectPixel(continued, 825, 435, 0x3A8A3A, "square: the hose on the spigot");
    ExpectPixel(continued, 100, 333, 0x2040C0, "restore list: the table's task still struck");
    ExpectPixel(continued, 100, 358, 0x3F474F, "restore list: the banner's task open");
}

} // namespace
