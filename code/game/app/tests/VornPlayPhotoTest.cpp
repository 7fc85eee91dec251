// The photo comparison in the real game. The Hall's computer (630, 100,
// 70 x 60) opens it; the PHOTO shortcut (100, 240) opens the program; the
// left figure 1 (90, 160) and the right figure 2 (550, 170) are picked and
// analysed (ANALYSE at 110, 340). The scan reveals both figures' details
// (tools/rooms/locations/Compare.cpp documents the room) and the match raises
// "MATCHING", to which the demo's event answers with its message (shown over
// the pairing's own comment).
#include "game/app/testing/VornRun.h"

using namespace testkit::game;

namespace {

const std::string Script = std::string(IntoTheHall) + R"(
click 665 130              # the computer
wait_room Compare
wait_play 5
wait_frames 30
click 420 650              # Mira's first word closed
wait_frames 10
click 100 240              # the PHOTO shortcut
wait_frames 5
click 90 160               # the left photo's first man
wait_frames 5
click 550 170              # the right photo's second man
wait_frames 5
screenshot                 # 0: both picked
click 110 340              # ANALYSE
wait_frames 160            # the scan, 2.36 s at up to 60 frames a second
screenshot                 # 1: the details revealed, "MATCHING", the event's message
close
)";

constexpr uint32_t Green = 0x00FF00, Hat = 0x2040C0, Scar = 0xC02020, Boot = 0x8A5020, Matching = 0x2A7A3A,
                   Balloon = 0xE9DEBF;

class VornPlayPhoto : public VornGame {};

TEST_F(VornPlayPhoto, ThePairingIsFoundAndTheEventAnswers)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs xvfb-run and the staged game";
    ASSERT_EQ(Play("photo", Script), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "umbr Engine stopped"));
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
        EXPECT_EQ(line.find("CComparePhoto"), std::string::npos) << line;
        for (const char* missing : {"Figure item", "Highlight item", "GetFont - font 'sys_b'"})
            EXPECT_EQ(line.find(missing), std::string::npos) << line;
        EXPECT_EQ(line.find("Event system"), std::string::npos) << line;
    }
    EXPECT_TRUE(HasFragment(log, "Input script: click 110 340"));

    const Shot picked = Screenshot(0);
    ASSERT_EQ(picked.width, 1024);
    // The green selection frames round both men; nothing compared yet.
    EXPECT_TRUE(Shot::Near(picked.At(57, 150), Green, 16)) << std::hex << picked.At(57, 150);
    EXPECT_TRUE(Shot::Near(picked.At(517, 160), Green, 16)) << std::hex << picked.At(517, 160);
    EXPECT_FALSE(picked.Has(700, 62, 110, 30, Hat, 16));

    const Shot revealed = Screenshot(1);
    // Each window's man with his hat, scar and boots, and "MATCHING".
    for (const int x : {700, 865}) {
        EXPECT_TRUE(revealed.Has(x, 62, 110, 30, Hat, 16)) << x;
        EXPECT_TRUE(revealed.Has(x + 10, 140, 90, 30, Scar, 16)) << x;
        EXPECT_TRUE(revealed.Has(x, 250, 110, 25, Boot, 16)) << x;
    }
    EXPECT_TRUE(revealed.Has(680, 350, 315, 60, Matching, 16));
    // The event's message in its balloon over the strip.
    EXPECT_TRUE(Shot::Near(revealed.At(300, 650), Balloon, 8)) << std::hex << revealed.At(300, 650);
}

} // namespace
