// The demo played in the order the Hall's stairs invite: the Attic's search
// first (the key picked, the attic closes itself), then the Study, where the
// attic's two chests now stand and open their puzzles, the vase opens its
// puzzle (which puts the key down beside the pedestal and gives it back once
// the vase is whole), and the key opens the box on the desk: the end.
//
// Click targets, in game pixels (room pixels plus the panel below):
//   Study: the carved chest (705, 535), the small chest (787, 540), the vase
//          (270, 445), the shards (120, 455), (170, 485), (120, 515), (170, 535),
//          the desk close-up (510, 470); a speech bubble (450, 650)
//   game panel: back (40, 23), solve (512, 23); its question: Yes (402, 442)
//   pick-item dialog: Continue (512, 546)
//   Vase: the attic's key put down at 700, 520 (48 x 24)
//   Desk: the strip's first slot (330, 716), the box (512, 316)
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testkit::game;

namespace {

class VornPlayAtticFirst : public VornGame {};

constexpr uint32_t Wood = 0x7A4A24, DarkWood = 0x4A2A14; // the chests (tools/rooms/DonationBin.cpp)
constexpr uint32_t Brass = 0xD0A020;                     // the attic's key
constexpr uint32_t Clay = 0xC0703A;                      // the vase's pieces
constexpr uint32_t Crack = 0x3A1A0A;                     // the broken vase's crack
constexpr uint32_t Floor = 0x2A2630;                     // the Vase's backdrop

const std::string AtticFirst = std::string(IntoTheHall) + TheAtticsKey + R"(
click 880 320              # the door to the Study
wait_room Study
wait_play 5
click 450 650              # the first bubble
wait_frames 20
screenshot                 # 0: the Study with the attic's chests
click 705 535              # the carved chest
wait_room DonationBin
wait_play 5
wait_frames 20
screenshot                 # 1: the carved chest's puzzle
click 920 15               # the panel's back
wait_room Study
wait_play 5
wait_frames 10
click 787 540              # the small chest
wait_room Chest2
wait_play 5
wait_frames 20
screenshot                 # 2: the small chest's puzzle
click 920 15               # the panel's back
wait_room Study
wait_play 5
wait_frames 10
click 120 455              # the four shards, each through the pick-item dialog
wait_play 9
click 512 546
wait_play 5
click 170 485
wait_play 9
click 512 546
wait_play 5
click 120 515
wait_play 9
click 512 546
wait_play 5
click 170 535
wait_play 9
click 512 546
wait_play 5
click 270 445              # the vase, open although the key is held
wait_room Vase
wait_play 5
wait_frames 20
screenshot                 # 3: the Vase, the key put down beside the pedestal
click 450 650              # the word closed
wait_frames 10
click 512 23               # solve
wait_frames 10
click 402 442              # Yes
wait_frames 30
click 450 650              # "LastMsg" closed: the vase is whole, the key goes back
wait_play 9
click 512 546              # Continue
wait_play 5
wait_frames 30
screenshot                 # 4: the vase whole, the key gone from the floor
click 920 15               # the panel's back
wait_room Study
wait_play 5
wait_frames 10
screenshot                 # 5: the Study's vase whole
)" + TheKeyOnTheDesksBox + R"(
wait_state 11
wait_frames 20
click 100 700              # a click ends the credits
wait_state 7
wait_frames 5
click 512 526              # Exit
)";

// The loom's sound shuttle taken from the Hall's floor (its plate at 515, 281)
// before the small chest is solved: the chest's word on its cracked shuttle
// does not send Mira back to the Hall for it.
const std::string ShuttleTaken = std::string(IntoTheHall) + TheAtticsKey + R"(
click 515 281              # the loom's shuttle from the Hall's floor
wait_frames 60
click 880 320              # the door to the Study
wait_room Study
wait_play 5
click 450 650              # the first bubble
wait_frames 20
click 787 540              # the small chest
wait_room Chest2
wait_play 5
wait_frames 20
click 512 23               # solve
wait_frames 10
click 402 442              # Yes
wait_frames 60
screenshot                 # 0: the shuttle's word
close
)";

TEST_F(VornPlayAtticFirst, TheSmallChestsShuttleWordKnowsTheLoomsShuttleIsTaken)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("shuttle", ShuttleTaken), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_EQ(FaultLines(log), std::vector<std::string>{});
    EXPECT_TRUE(Screenshot(0).Has(400, 600, 400, 60, 0xEBDFC0, 8)) << "its word";
}

TEST_F(VornPlayAtticFirst, TheChestsAndTheVaseAreReachedAfterTheAtticAndTheKeyStillOpensTheBox)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("atticfirst", AtticFirst), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_EQ(FaultLines(log), std::vector<std::string>{}) << "up to the end notice and the credits";
    for (const char* fragment : {"aLocaleServer. String", "AutoPickItems", "for BackItem", "CheckVisibilityItems"})
        EXPECT_FALSE(HasFragment(log, fragment)) << fragment << "\n" << ReadText(userFolder / "umbr.log");
    EXPECT_TRUE(HasLine(log, "umbr Engine stopped"));

    // The chests stand in the Study once the attic is done.
    const Shot study = Screenshot(0);
    EXPECT_TRUE(study.Has(670, 520, 20, 20, Wood, 8)) << "the carved chest";
    EXPECT_TRUE(study.Has(757, 530, 20, 20, DarkWood, 8)) << "the small chest";
    EXPECT_TRUE(study.Has(250, 430, 40, 50, Crack, 12)) << "the vase still broken";
    // Each opens its puzzle: the carved chest's lid, the small chest's blocks.
    EXPECT_TRUE(Screenshot(1).Has(380, 280, 20, 10, Wood, 8));
    EXPECT_TRUE(Screenshot(2).Has(312, 190, 400, 240, Wood, 8));
    // The key lies beside the pedestal while the pieces are worked on, and is
    // gone from there once the vase is whole.
    const Shot down = Screenshot(3), whole = Screenshot(4);
    ExpectPixel(down, 735, 532, Brass, "the key's shaft beside the pedestal");
    ExpectPixel(whole, 735, 532, Floor, "the key gone");
    EXPECT_TRUE(whole.Has(505, 255, 10, 10, Clay, 16)) << "the neck in place";
    // Back in the Study the vase (240, 400, 60 x 90) stands whole: no crack.
    const Shot mended = Screenshot(5);
    EXPECT_TRUE(Shot::Near(mended.At(255, 470), Clay, 16)) << std::hex << mended.At(255, 470);
    EXPECT_FALSE(mended.Has(250, 430, 40, 50, Crack, 12)) << "the crack still drawn";
}

} // namespace
