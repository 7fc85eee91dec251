// The real game on the staged sample: from the Hall's door into the woods,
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
// mines' in MineMaze.cpp and MineMaze5Inv.cpp (exits in MineCaves.h).
const std::string MazeRun = std::string(IntoTheHall) + R"(
click 515 130              # the Hall's door to the woods
wait_room OstridWoods
wait_play 5
screenshot                 # 0: the woods
click 160 500              # the flashlight
wait_play 5
click 280 505              # the rope
wait_play 5
click 400 230              # the old mine
wait_room MineMaze
wait_play 5
move 512 300
wait_frames 2
screenshot                 # 1: dark
move 512 754               # the inventory strip opens
wait_frames 12
click 330 716              # the flashlight from the first slot
click 700 300              # used in the mine: lit
move 512 300
wait_frames 2
screenshot                 # 2: the light around the mouse
click 510 170              # EXIT2: cave 5
click 770 490              # EXIT3: the puddle is too wide
move 512 754
wait_frames 12
click 330 716              # the rope from the first slot
click 280 490              # on the board: the rope way
wait_frames 2
screenshot                 # 3: the rope over the puddle
click 770 490              # EXIT3: cave 7
click 630 395              # the saw
move 512 465
wait_frames 75             # flown into the strip: the maze is won
screenshot                 # 4: found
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
screenshot                 # 5: hooks and ladder in the hole
click 510 550              # down the hole: cave 17
move 860 260
wait_frames 2
screenshot                 # 6: the camp exit
click 860 260              # out to the camp
wait_room OstridWoods
wait_play 5
screenshot                 # 7: back in the woods
close
)";

TEST_F(VornPlayMaze, TheMinesAreLitCrossedAndLeftByTheHole)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs xvfb-run and the staged game";
    ASSERT_EQ(Play("maze", MazeRun), 0) << ReadText(userFolder / "umbr.log");
    for (const std::string& line : Log()) {
        for (const char* fault : {"doesn't have exits", "lock failed", "Not find class", "timed out"})
            EXPECT_EQ(line.find(fault), std::string::npos) << line;
    }
    const Shot woods = Screenshot(0), dark = Screenshot(1), lit = Screenshot(2), found = Screenshot(4),
               hole = Screenshot(5), camp = Screenshot(6), back = Screenshot(7);
    ExpectPixel(woods, 400, 230, 0x100C08, "woods: the mine's mouth");
    ExpectPixel(dark, 512, 300, 0x000000, "mine: dark under the mouse");
    ExpectPixel(lit, 512, 300, 0x6C5C43, "mine: the rock in the light");
    ExpectPixel(lit, 512, 100, 0x000000, "mine: dark beyond the light");
    ExpectPixel(found, 470, 478, 0x529050, "cave 7: the saw found");
    ExpectPixel(hole, 434, 500, 0xA48554, "cave 11: the ladder in the hole");
    ExpectPixel(hole, 510, 492, 0x8B8F89, "cave 11: the hooks on its rim");
    ExpectPixel(camp, 860, 300, 0x779BB6, "cave 17: the way out to the camp");
    ExpectPixel(back, 160, 500, 0x2E4A22, "woods: the flashlight taken");
    ExpectPixel(back, 850, 480, 0x2E4A22, "woods: the ladder taken");
}

} // namespace
