// The library and the lighthouse door in the real game: the bell taken from
// the library's shelf and put on the desk, where it rings; then at the
// lighthouse the flyer and the screwdriver taken, the flyer pushed under the
// door, the key pushed out onto it, the flyer pulled back with the key (both
// into the inventory, the key first) and the key opening the door.
// Targets (game pixels; tools/rooms/HallCars.cpp,
// tools/rooms/locations/LibraryMainScene.cpp and LighthouseDoor.cpp document
// the rooms): Hall: the library's door (980, 130), the lighthouse's (980,
// 200); library: the bell (172, 322), the desk (510, 445), the way to the
// Hall (985, 45); lighthouse: the flyer (170, 300), the screwdriver (815,
// 482), the door (470, 440), the lock (570, 355), the flyer under the door
// (510, 515). Inventory strip: first slot at (330,
// 716) once the mouse is at (512, 754).
#include "game/app/testing/VornRun.h"

namespace {

using namespace testkit::game;

// The first item of the inventory strip onto the cursor.
const char* TakeFirst = R"(
move 512 754
wait_frames 30
click 330 716
wait_frames 5
)";

const std::string LighthouseWalk = std::string(IntoTheHall) + R"(
click 980 130              # the library's door
wait_room LibraryMainScene
wait_play 5
wait_frames 10
click 430 650              # Mira's word closes
wait_frames 10
click 172 322              # the bell on the shelf
wait_frames 90
)" + TakeFirst + R"(
click 510 445              # onto the desk
wait_frames 20
screenshot                 # 0: the bell on the desk
click 985 45               # the Hall
wait_room Hall
wait_play 5
click 980 200              # the lighthouse's door
wait_room LighthouseDoor
wait_play 5
wait_frames 10
click 430 650              # Mira's word closes
wait_frames 10
click 170 300              # the flyer
wait_frames 10
click 815 482              # the screwdriver
wait_frames 90
)" + TakeFirst + R"(
click 470 440              # the flyer under the door
wait_frames 10
)" + TakeFirst + R"(
click 570 355              # the screwdriver on the lock: the key falls
wait_frames 20
click 510 515              # the flyer pulled back, its word still up
wait_frames 10
click 430 650              # the word closes
wait_frames 10
screenshot                 # 1: the flyer and the key taken into the inventory
)" + TakeFirst + R"(
click 570 355              # the key in the lock
wait_frames 20
screenshot                 # 2: the door open
close
)";

constexpr uint32_t Brass = 0xD8B040, Wall = 0xB8A890, Ground = 0x8A8070, Stairs = 0x8A8A80;

class VornPlayLighthouse : public VornGame {};

TEST_F(VornPlayLighthouse, TheLibraryBellRingsAndTheLighthouseKeyIsFishedOutAndOpensTheDoor)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("lighthouse", LighthouseWalk), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const char* bad : {"Not find class", "timed out"})
        EXPECT_FALSE(HasFragment(log, bad)) << bad << "\n" << ReadText(userFolder / "umbr.log");
    const Shot bell = Screenshot(0), fished = Screenshot(1), open = Screenshot(2);
    ExpectPixel(bell, 510, 390, Brass, "library: the bell on the desk");
    ExpectPixel(bell, 172, 322, Wall, "library: the shelf without the bell");
    ExpectPixel(fished, 470, 540, Ground, "lighthouse: nothing left at the door once the flyer is pulled back");
    ExpectPixel(open, 460, 475, Stairs, "lighthouse: the stairs through the open door");
    ExpectPixel(open, 510, 420, 0x181818, "lighthouse: the doorway where the door was");
}

} // namespace
