// The real game on the staged sample: first the storage facility from the
// Hall's door, its wooden hand, necklace and oil can picked and put in their
// places (the hand on the metal box, the necklace on the tiara's stand, the
// oil on the stiff mouth) and the metal box clicked for its text; back in the
// Hall (the inventory empty again), from the Hall's door into the woods,
// the flashlight and rope picked, into the old mine: dark until the
// flashlight is used, then lit around the mouse; the rope laid over cave 5's
// puddle and the saw found in cave 7; out through cave 1. Then the roll-up,
// hooks and ladder picked, into the mine shaft: hooks and ladder hung in the
// hole of cave 11, down to cave 17 and out to the camp, back in the woods.
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

using namespace testkit::game;

namespace {

class VornPlayMaze : public VornGame {};

// Woods targets are listed in tools/rooms/locations/OstridWoods.cpp, the
// mines' in MineMaze.cpp and MineMaze5Inv.cpp (exits in MineCaves.h), the
// storage facility's in StorageFacility.cpp and its Hall door in
// tools/rooms/HallTiles.cpp. The inventory strip's first slot is at (330, 716)
// once the mouse is at (512, 754); the things left move up as one is used.
const std::string MazeRun = std::string(IntoTheHall) + R"(
click 980 270              # the Hall's door to the storage facility
wait_room StorageFacility
wait_play 5
screenshot                 # 0: the things on the floor, nothing in place
click 190 505              # the wooden hand
wait_frames 60
click 300 505              # the necklace
wait_frames 60
click 410 505              # the oil can
wait_frames 60
move 512 754
wait_frames 30
click 330 716              # the hand ...
click 640 335              # ... on its place on the metal box
move 512 754
wait_frames 30
click 330 716              # the necklace ...
click 260 155              # ... on the tiara's stand
move 512 754
wait_frames 30
click 330 716              # the oil can ...
click 850 200              # ... on the stiff mouth
click 620 460              # the metal box: its text
wait_frames 20
screenshot                 # 1: all three in place, done, the latch tried
click 74 300               # back to the Hall
wait_room Hall
wait_play 5
click 515 130              # the Hall's door to the woods
wait_room OstridWoods
wait_play 5
screenshot                 # 2: the woods
click 160 500              # the flashlight
wait_play 5
click 280 505              # the rope
wait_play 5
click 400 230              # the old mine
wait_room MineMaze
wait_play 5
move 512 300
wait_frames 2
screenshot                 # 3: dark
move 512 754               # the inventory strip opens
wait_frames 12
click 330 716              # the flashlight from the first slot
click 700 300              # used in the mine: lit
move 512 300
wait_frames 2
screenshot                 # 4: the light around the mouse
click 510 170              # EXIT2: cave 5
click 770 490              # EXIT3: the puddle is too wide
move 512 754
wait_frames 12
click 330 716              # the rope from the first slot
click 280 490              # on the board: the rope way
wait_frames 2
screenshot                 # 5: the rope over the puddle
click 770 490              # EXIT3: cave 7
click 630 395              # the saw
move 512 465
wait_frames 75             # flown into the strip: the maze is won
screenshot                 # 6: found
click 84 310               # EXIT4: cave 5
click 84 310               # EXIT4: cave 1
click 94 485               # the way back
wait_room OstridWoods
wait_play 5
click 400 500              # the roll-up
wait_play 5
click 520 500              # the hooks
wait_play 5
click 850 480              # the ladder
wait_play 5
click 660 230              # the mine shaft
wait_room MineMaze5Inv
wait_play 5
move 512 754
wait_frames 12
click 420 716              # the flashlight from the second slot (the saw is first)
click 700 300              # lit
click 510 170              # EXIT2: cave 11 with the hole
move 512 754
wait_frames 12
click 510 716              # the hooks from the third slot
click 510 550              # into the hole
move 512 754
wait_frames 12
click 510 716              # the ladder, now third
click 510 550              # onto the hooks
wait_frames 2
screenshot                 # 7: hooks and ladder in the hole
click 510 550              # down the hole: cave 17
move 860 260
wait_frames 2
screenshot                 # 8: the camp exit
click 860 260              # out to the camp
wait_room OstridWoods
wait_play 5
screenshot                 # 9: back in the woods
close
)";

TEST_F(VornPlayMaze, TheMinesAreLitCrossedAndLeftByTheHole)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("maze", MazeRun), 0) << ReadText(userFolder / "umbr.log");
    for (const std::string& line : Log()) {
        for (const char* fault : {"doesn't have exits", "lock failed", "Not find class", "timed out"})
            EXPECT_EQ(line.find(fault), std::string::npos) << line;
    }
    const Shot store = Screenshot(0), placed = Screenshot(1);
    ExpectPixel(store, 640, 346, 0x505860, "storage: the hand's place empty");
    ExpectPixel(store, 255, 170, 0x8A7AA0, "storage: the tiara's stand bare");
    ExpectPixel(store, 850, 230, 0x8A5040, "storage: the mouth stiff");
    ExpectPixel(store, 700, 402, 0x8890A0, "storage: the box's latch untried");
    ExpectPixel(placed, 640, 346, 0xB08050, "storage: the wooden hand in place");
    ExpectPixel(placed, 255, 170, 0xF0E8D0, "storage: the necklace on the stand");
    ExpectPixel(placed, 850, 230, 0xE07050, "storage: the mouth oiled");
    ExpectPixel(placed, 700, 402, 0xF0D040, "storage: the latch tried");
    ExpectPixel(store, 505, 540, 0x3A3C40, "storage: not done yet");
    ExpectPixel(placed, 505, 540, 0x2A7A3A, "storage: ALL IN PLACE shown");
    const Shot woods = Screenshot(2), dark = Screenshot(3), lit = Screenshot(4), found = Screenshot(6),
               hole = Screenshot(7), camp = Screenshot(8), back = Screenshot(9);
    ExpectPixel(woods, 400, 230, 0x100C08, "woods: the mine's mouth");
    ExpectPixel(dark, 512, 300, 0x000000, "mine: dark under the mouse");
    ExpectPixel(lit, 512, 300, 0x6C5C43, "mine: the rock in the light");
    ExpectPixel(lit, 512, 100, 0x000000, "mine: dark beyond the light");
    ExpectPixel(found, 470, 478, 0x2A7A3A, "cave 7: the saw found, over the dark");
    ExpectPixel(hole, 434, 500, 0xA48554, "cave 11: the ladder in the hole");
    ExpectPixel(hole, 510, 492, 0x8B8F89, "cave 11: the hooks on its rim");
    ExpectPixel(camp, 860, 300, 0x779BB6, "cave 17: the way out to the camp");
    ExpectPixel(back, 160, 500, 0x2E4A22, "woods: the flashlight taken");
    ExpectPixel(back, 850, 480, 0x2E4A22, "woods: the ladder taken");
}

} // namespace
