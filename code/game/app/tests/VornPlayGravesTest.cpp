// The Graves close-up in the real game: the Hall's rubbing tools picked into
// the strip, then the cemetery's first grave opens the close-up on that grave
// (the Hall itself has no graves: a close-up opened there would have no
// current grave for the tools to work on).
#include "game/app/testing/VornRun.h"

namespace {

using testkit::game::Shot;

// Hall targets (room pixels = screen pixels): the rice paper (570, 485), the
// tape (557, 517), the pencil (585, 530), the cemetery's door (740, 200).
// Cemetery: the first grave (270, 320).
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
click 270 320              # the first grave
wait_room Graves
wait_play 5
wait_frames 30
screenshot                 # 2: the close-up
close
)";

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
}

} // namespace
