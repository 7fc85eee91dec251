// The crossword in the real game: from the Hall through the Study and the
// Desk, whose newspaper opens it; solved by clicks on squares and panel
// letters, then, in a second game, by the panel's solve button.
// Targets (game pixels; tools/rooms/Crossword.cpp documents the room):
//   Study: the desk close-up (510, 470); Desk: the newspaper (297, 435)
//   Crossword: square (r, c) at (140 + 40c, 140 + 40r); the panel opens under
//   the grid at (110, 340), its letters from (140, 370), 40 apart, five a row:
//   C L U E S / R I M A O / T
//   game panel: the solve button (512, 23); its question: Yes (402, 442)
#include "game/app/testing/VornRun.h"

using namespace testkit::game;

namespace {

const std::string ToTheCrossword = std::string(IntoTheHall) + R"(
click 880 320              # the door to the Study
wait_room Study
wait_play 5
click 510 470              # the desk
wait_room Desk
wait_play 5
wait_frames 10
click 297 435              # the newspaper
wait_room Crossword
wait_play 5
wait_frames 10
)";

// CLUES across from its first square, then CRIME down from its second; the
// panel opens under the grid, clear of every square.
const std::string ByClicks = ToTheCrossword + R"(
click 140 140
wait_frames 5
click 140 370              # C
click 180 370              # L
click 220 370              # U
click 260 370              # E
click 300 370              # S
wait_frames 5
click 140 180
wait_frames 5
click 140 410              # R
click 180 410              # I
click 220 410              # M
click 260 370              # E
wait_frames 90
screenshot                 # 0: the grid filled, "SOLVED" shown
wait_frames 10
close
)";

const std::string BySolveButton = ToTheCrossword + R"(
click 512 23               # solve
wait_play 22
wait_frames 10
click 402 442              # Yes
wait_frames 90
screenshot                 # 0
wait_frames 10
close
)";

constexpr uint32_t Paper = 0xF4EAD2, Ink = 0x202020, Grid = 0x101010, Won = 0x2A7A3A, Balloon = 0xE9DEBF;

class VornPlayCrossword : public VornGame {};

TEST_F(VornPlayCrossword, SolvedByClicksAndByTheSolveButton)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    for (const auto& [name, script] : {std::pair{"clicks", ByClicks}, std::pair{"solve", BySolveButton}}) {
        SCOPED_TRACE(name);
        // Each game from a first start.
        fs::remove_all(userFolder);
        fs::create_directories(userFolder);
        ASSERT_EQ(Play(name, script), 0) << ReadText(userFolder / "umbr.log");
        const std::vector<std::string> log = Log();
        for (const std::string& line : log) {
            EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
            EXPECT_EQ(line.find("Crossword::"), std::string::npos) << line;
        }
        EXPECT_TRUE(HasFragment(log, "Input script: click 297 435")); // the newspaper
        const Shot shot = Screenshot(0);
        // Every square in its own colour with its letter: C (0, 0), M (3, 0),
        // S (0, 4), Y (2, 4); the empty cells stay black.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{140, 140}, {140, 260}, {300, 140}, {300, 220}}) {
            EXPECT_TRUE(Shot::Near(shot.At(x + 16, y + 16), Paper, 8)) << x << "," << y;
            EXPECT_TRUE(shot.Has(x - 12, y - 12, 24, 24, Ink, 24)) << x << "," << y;
        }
        EXPECT_TRUE(Shot::Near(shot.At(180, 180), Grid, 8));
        EXPECT_TRUE(Shot::Near(shot.At(270, 430), Won, 8)); // "SOLVED"
        // The event's message in its balloon over the strip.
        EXPECT_TRUE(Shot::Near(shot.At(300, 650), Balloon, 8));
    }
}

} // namespace
