// The Graves close-up in the real game: the Hall's rubbing tools picked into
// the strip, the first grave's marker opens the close-up, whose canvases were
// built from its lockable pictures. The Hall hands no entry item to the
// close-up (its class is the plain room), so no grave is current here.
#include "game/app/testing/VornRun.h"

namespace {

using testkit::game::Shot;

// Hall targets (room pixels = screen pixels): the rice paper (570, 485), the
// tape (557, 517), the pencil (585, 530), the first grave's marker (400, 500).
const std::string GravesWalk = std::string(testkit::game::IntoTheHall) + R"(
screenshot                 # 0: the Hall with the graves and the tools
click 570 485              # the rice paper
wait_frames 60
click 557 517              # the tape
wait_frames 60
click 585 530              # the pencil
wait_frames 60
screenshot                 # 1: the tools gone from the Hall
click 400 500              # the first grave
wait_room Graves
wait_play 5
wait_frames 30
screenshot                 # 2: the close-up
close
)";

class VornPlayGraves : public testkit::game::VornGame {};

TEST_F(VornPlayGraves, TheHallsToolsAndGravesOpenTheCloseUp)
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
    ExpectPixel(hall, 400, 510, 0x8A8A90, "Hall: the first grave");
    ExpectPixel(hall, 570, 485, 0xF4F0E4, "Hall: the rice paper");
    ExpectPixel(picked, 570, 485, 0x4A3828, "Hall: the floor where the paper lay");
    ExpectPixel(picked, 585, 520, 0x8A2020, "Hall: the carpet where the pencil lay");
    ExpectPixel(closeUp, 612, 435, 0x3A6A2A, "Graves: the grass");
    ExpectPixel(closeUp, 612, 200, 0x6A8AAA, "Graves: the sky");
}

} // namespace
