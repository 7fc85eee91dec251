// The Graves close-up in the real game: the Hall's rubbing tools picked into
// the strip, then the cemetery's first grave opens the close-up on that grave
// (the Hall itself has no graves: a close-up opened there would have no
// current grave for the tools to work on); the shed then lays out no second
// set. Then a new game takes the tools from the cemetery's shed instead and
// makes the first grave's rubbing by clicks: the paper laid on, taped, and the
// pencil moved over it; back in the Hall, its set is gone too.
#include "game/app/testing/VornRun.h"

namespace {

using testkit::game::Shot;

// Hall targets (room pixels = screen pixels): the rice paper (570, 485), the
// tape (557, 517), the pencil (585, 530), the cemetery's door (740, 200).
// Cemetery: the first grave (350, 320).
const std::string GravesWalk = std::string(testkit::game::IntoTheHall) + R"(
screenshot                 # 0: the Hall with the tools
click 570 485              # the rice paper
wait_frames 60
click 557 517              # the tape
wait_frames 60
click 585 530              # the pencil
wait_frames 60
screenshot                 # 1: the tools gone from the Hall
click 740 200              # the cemetery's door
wait_room HillcrestCemetery
wait_play 5
click 350 320              # the first grave
wait_room Graves
wait_play 5
wait_frames 30
screenshot                 # 2: the close-up
click 100 300              # beside the close-up: back to the cemetery
wait_room HillcrestCemetery
wait_play 5
click 100 480              # the shed
wait_room HillcrestCemeteryHO
wait_play 5
wait_frames 30
screenshot                 # 3: the shed, its tools gone with the Hall's
close
)";

// Cemetery: the shed (100, 480). The shed (400 x 300 at 312, 165): the pencil
// (412, 380), the tape (502, 380), the paper (602, 375), its floor (512, 200).
// Graves (400 x 360 at 312, 135): the paper's place over the carving (336, 179,
// 64 x 56), the carving (352, 195, 16 x 16), the finished rubbing (336, 179,
// 48 x 48). Inventory slots from 330, 716, 90 apart, in the order picked:
// pencil, tape, paper.
std::string ShedWalk()
{
    // The pencil rubs while the button is held: strokes to and fro over the
    // carving, row by row, three times.
    std::string rub;
    const auto stroke = [&](int x1, int x2, int y) {
        rub += "drag " + std::to_string(312 + x1) + " " + std::to_string(135 + y) + " " + std::to_string(312 + x2) +
               " " + std::to_string(135 + y) + "\n";
    };
    for (int pass = 0; pass < 3; ++pass)
        for (int y = 58; y < 78; y += 3) {
            stroke(36, 58, y);
            stroke(58, 36, y + 1);
        }
    return std::string(testkit::game::IntoTheHall) + R"(
click 740 200              # the cemetery's door
wait_room HillcrestCemetery
wait_play 5
click 100 480              # the shed
wait_room HillcrestCemeteryHO
wait_play 5
wait_frames 30
screenshot                 # 0: the shed with its tools
click 412 380              # the pencil
wait_frames 60
click 502 380              # the tape
wait_frames 60
click 602 375              # the paper
wait_frames 60
screenshot                 # 1: the tools taken
click 100 300              # beside the shed's close-up: back to the cemetery
wait_room HillcrestCemetery
wait_play 5
click 350 320              # the first grave
wait_room Graves
wait_play 5
wait_frames 30
move 512 754               # the inventory strip opens
wait_frames 30
click 510 716              # the paper ...
click 368 207              # ... on the stone
wait_frames 10
move 512 754
wait_frames 30
click 420 716              # the tape ...
click 368 207              # ... on the paper
wait_frames 10
screenshot                 # 2: the paper taped on
move 512 754
wait_frames 30
click 330 716              # the pencil, rubbed over the carving
)" + rub + R"(wait_frames 20
screenshot                 # 3: the rubbing
click 100 300              # beside the close-up: back to the cemetery
wait_room HillcrestCemetery
wait_play 5
click 985 67               # the cemetery's way back to the Hall
wait_room Hall
wait_play 5
wait_frames 30
screenshot                 # 4: the Hall, its tools gone with the shed's
close
)";
}

class VornPlayGraves : public testkit::game::VornGame {};

TEST_F(VornPlayGraves, TheHallsToolsAndTheCemeterysGraveOpenTheCloseUp)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("graves", GravesWalk), 0) << testkit::game::ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_FALSE(testkit::HasLine(log, "String 'mira_graves_first' not found!"));
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("lock failed"), std::string::npos) << line;
        EXPECT_EQ(line.find("Not find class"), std::string::npos) << line;
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
    }
    const Shot hall = Screenshot(0), picked = Screenshot(1), closeUp = Screenshot(2);
    EXPECT_FALSE(Shot::Near(hall.At(400, 510), 0x8A8A90, 16)) << "Hall: no graves of its own";
    ExpectPixel(hall, 570, 485, 0xF4F0E4, "Hall: the rice paper");
    ExpectPixel(picked, 570, 485, 0x4A3828, "Hall: the floor where the paper lay");
    ExpectPixel(picked, 585, 520, 0x8A2020, "Hall: the carpet where the pencil lay");
    ExpectPixel(closeUp, 340, 400, 0x8A8A90, "Graves: the first grave's stone, current");
    ExpectPixel(closeUp, 612, 435, 0x3A6A2A, "Graves: the grass");
    ExpectPixel(closeUp, 612, 200, 0x6A8AAA, "Graves: the sky");
    const Shot shed = Screenshot(3);
    ExpectPixel(shed, 602, 395, 0x4A3A2A, "shed: no paper of its own left");
    ExpectPixel(shed, 502, 395, 0x4A3A2A, "shed: no tape of its own left");
}

TEST_F(VornPlayGraves, TheShedsToolsStartTheRubbingByClicks)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("shed", ShedWalk()), 0) << testkit::game::ReadText(userFolder / "umbr.log");
    for (const std::string& line : testkit::game::FaultLines(Log()))
        ADD_FAILURE() << line;
    const Shot shed = Screenshot(0), taken = Screenshot(1), taped = Screenshot(2), rubbed = Screenshot(3);
    ExpectPixel(shed, 602, 395, 0xD0C8B0, "shed: the rice paper");
    ExpectPixel(shed, 502, 395, 0xD8C890, "shed: the tape");
    ExpectPixel(taken, 602, 395, 0x4A3A2A, "shed: the floor where the paper lay");
    ExpectPixel(taken, 502, 395, 0x4A3A2A, "shed: the floor where the tape lay");
    ExpectPixel(taped, 366, 229, 0xF4F0E4, "Graves: the paper on the stone");
    ExpectPixel(taped, 342, 182, 0xD8C890, "Graves: a strip of tape on its corner");
    ExpectPixel(rubbed, 360, 203, 0x202020, "Graves: the rubbed cross");
    ExpectPixel(rubbed, 341, 184, 0xF4F0E4, "Graves: the rubbing's paper beside it");
    const Shot hall = Screenshot(4);
    ExpectPixel(hall, 570, 485, 0x4A3828, "Hall: no paper of its own left");
    ExpectPixel(hall, 585, 520, 0x8A2020, "Hall: no pencil of its own left");
}

} // namespace
