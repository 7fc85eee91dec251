// The game executable played through the DNA bench (from the Study) and the
// road map (from the Desk's close-up) to their win items, by an input script.
// Click targets, in game pixels:
//   Hall: the door to the Study (880, 320)
//   Study: the DNA bench (300, 280), the desk close-up (510, 470)
//   Desk: the road map (722, 440)
//   game panel: back (40, 23), solve (512, 23); its question: Yes (402, 442)
//   Route: the way buttons LEFT (95, 99), DIRECT (230, 99), RIGHT (365, 99);
//          its right ways are DIRECT, RIGHT, DIRECT, so the script presses
//          DIRECT and RIGHT in turn until the car is through: a press on a way
//          the panel does not offer, or while the car drives, does nothing.
// The slides are dealt by a generator seeded from the clock at start-up, so
// the bench is paired with the solve button.
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace testkit::game;

namespace {

class VornPlayDrive : public VornGame {};

// Pixels of the rooms' pictures.
constexpr int SlotX[] = {112, 332, 552, 772}; // the bench's slots, y 150
constexpr uint32_t Paper = 0xF0F0F0;          // a slide
constexpr uint32_t Green = 0x2A7A3A;          // "MATCH", "ARRIVED"
constexpr uint32_t CarRed = 0xC02020;
constexpr uint32_t MessagePaper = 0xEEE3C2;   // the message box

std::string DriveScript()
{
    std::string script = std::string(IntoTheHall) + R"(
click 880 320              # the door to the Study
wait_room Study
wait_play 5
wait_frames 10
click 300 280              # the DNA bench
wait_room DnaBench
wait_play 5
wait_frames 10
screenshot                 # 0: the bench as dealt
click 512 23               # solve
wait_frames 10
click 402 442              # Yes
wait_frames 20
screenshot                 # 1: the pair on each other and the bench's message
click 920 15               # the panel's back
wait_room Study
wait_play 5
wait_frames 10
click 510 470              # the desk
wait_room Desk
wait_play 5
wait_frames 10
click 722 440              # the road map
wait_room Route
wait_play 5
wait_frames 150
screenshot                 # 2: the first crossing's ways
)";
    // About 20 s of driving at frames of 40 ms at most, then the end sounds
    // (which run in real time) and the event's message.
    for (int i = 0; i < 18; ++i)
        script += "click 230 99\nwait_frames 12\nclick 365 99\nwait_frames 12\n";
    script += "wait_frames 150\nscreenshot                 # 3: the car at P4, the map's message\nclose\n";
    return script;
}

TEST_F(VornPlayDrive, TheBenchAndTheRoadMapPlayedToTheirWins)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("drive", DriveScript()), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "umbr Engine stopped"));
    for (const char* fragment : {"[Route:", "[DnaBench:", "CDirections::", "CDNATest::", "CheckVisibilityItems",
                                 "Event system"})
        EXPECT_FALSE(HasFragment(log, fragment)) << fragment;

    // The bench as dealt: a slide in every slot.
    const Shot dealt = Screenshot(0);
    for (int x : SlotX)
        EXPECT_TRUE(dealt.Has(x + 40, 160, 60, 20, Paper, 8)) << x;
    // Solved: one slide lies on the other, so one slot is empty; the win
    // item and the event's message are up.
    const Shot paired = Screenshot(1);
    int empty = 0;
    for (int x : SlotX)
        empty += paired.Has(x + 40, 160, 60, 20, Paper, 8) ? 0 : 1;
    EXPECT_EQ(empty, 1);
    EXPECT_TRUE(paired.Has(380, 465, 40, 30, Green, 8));
    EXPECT_TRUE(paired.Has(300, 620, 200, 40, MessagePaper, 12));
    // Where the map opens, the road sign below the first turn names the saw mill (the
    // tape's meeting place) and points on down the road.
    const Shot crossing = Screenshot(2);
    EXPECT_TRUE(crossing.Has(584, 398, 80, 12, 0xF0F0E8, 8)) << "the road sign";
    EXPECT_TRUE(crossing.Has(680, 399, 14, 8, 0x202020, 8)) << "its arrow";
    // The road map's end: the car at P4 on the coast road, "ARRIVED" and the
    // event's message.
    const Shot arrived = Screenshot(3);
    EXPECT_TRUE(arrived.Has(110, 372, 60, 24, CarRed, 8));
    EXPECT_TRUE(arrived.Has(430, 90, 40, 30, Green, 8));
    EXPECT_TRUE(arrived.Has(300, 620, 200, 40, MessagePaper, 12));
    // The mill stands by its name; the lighthouse on the shore below the road, apart.
    EXPECT_TRUE(arrived.Has(180, 290, 90, 60, 0x7A4A2A, 8)) << "the saw mill";
    EXPECT_TRUE(arrived.Has(10, 420, 80, 110, 0xF0F0F0, 8)) << "the lighthouse on the shore";
    EXPECT_FALSE(arrived.Has(60, 230, 140, 100, 0xF0F0F0, 8)) << "a lighthouse over the mill's name";
}

} // namespace
