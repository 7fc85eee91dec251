// The real game on the staged sample: from the Hall up the ladder to the
// Attic, into its carved chest; the key and the pliers picked beside it, the
// lock opened with the key, the bar "OBJE" cut with the pliers, and the
// winning block slid left and up out of the chest, which gives the hose.
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

using namespace testkit::game;

namespace {

class VornPlayChest : public VornGame {};

// Colours of the chest's pictures (tools/rooms/DonationBin.cpp).
constexpr uint32_t Wood = 0x7A4A24, Brass = 0xD0A020, Carving = 0xC89A5A, Cell = 0x2A1A0C, Green = 0x2A7A3A;

// DonationBin targets are listed in tools/rooms/DonationBin.cpp.
const std::string ChestSolved = std::string(IntoTheHall) + R"(
click 60 300               # the ladder
wait_room Attic
wait_play 5
wait_frames 10
click 460 165              # the carved chest
wait_room DonationBin
wait_play 5
wait_frames 30
screenshot                 # 0: the chest shut
click 724 532              # the key beside it
wait_frames 60
click 280 530              # the pliers
wait_frames 60
move 512 754               # the inventory strip opens
wait_frames 40
click 330 716              # the key from its slot
wait_frames 10
click 512 448              # on the lock: the lid comes up
wait_frames 30
screenshot                 # 1: the lid up
wait_frames 20
move 512 754
wait_frames 40
click 330 716              # the pliers from their slot
wait_frames 10
click 432 350              # on the bar: cut in two
wait_frames 30
drag 632 270 472 270       # the winning block left to column 2
wait_frames 10
drag 472 270 472 190       # and up out of the chest
wait_frames 30
screenshot                 # 2: the chest open, the hose out
wait_frames 40
)";
const std::string ChestRun = ChestSolved + R"(
click 450 650              # the event's word closed
wait_frames 20
move 512 754               # the inventory strip opens
wait_frames 40
screenshot                 # 3: the hose in the strip
close
)";

// The note on the lid (340, 200) read with the key beside the chest, then
// with the key taken.
const std::string ChestNote = std::string(IntoTheHall) + R"(
click 60 300               # the ladder
wait_room Attic
wait_play 5
wait_frames 10
click 460 165              # the carved chest
wait_room DonationBin
wait_play 5
wait_frames 30
click 340 200              # the note
wait_frames 20
screenshot                 # 0: its word, the key beside the chest
click 724 532              # the key beside it
wait_frames 60
click 340 200              # the note again
wait_frames 20
screenshot                 # 1: its word, the key carried
close
)";

// Solved, the chest is left and entered again, then the game saved and
// continued in it: the solve button (482, 8) stays hidden (the menu button at
// 954, 8 shows what a panel button looks like near its corner).
const std::string ChestAgain = ChestSolved + R"(
click 450 650              # the event's word closed
wait_frames 20
click 920 15               # the panel's back: the Attic
wait_room Attic
wait_play 5
wait_frames 10
click 460 165              # the chest again
wait_room DonationBin
wait_play 5
wait_frames 20
screenshot                 # 3: entered again
key 1                      # Escape: the in-game menu
wait_frames 10
click 512 485              # Exit
wait_frames 10
click 402 442              # Yes: saved
wait_state 7
wait_frames 10
click 512 216              # Play: continue
wait_room DonationBin
wait_play 5
wait_frames 20
screenshot                 # 4: continued in the chest
close
)";

TEST_F(VornPlayChest, TheAtticsChestOpensWithTheKeyAndGivesTheHose)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("chest", ChestRun), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_FALSE(HasFragment(log, "aLocaleServer. String")) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(log, "CarvedChest")) << ReadText(userFolder / "umbr.log");

    // Shut: the lid over the grid and its brass lock.
    const Shot shut = Screenshot(0);
    EXPECT_TRUE(shut.Has(380, 280, 20, 10, Wood, 8));
    EXPECT_TRUE(shut.Has(500, 440, 20, 20, Brass, 8));
    // Open: the grid's dark cells show where the lid was.
    const Shot lid = Screenshot(1);
    EXPECT_TRUE(lid.Has(380, 280, 20, 10, Cell, 8));
    // Out: block "D" gone through the slot above column 2 (its last cell, row 0, empty),
    // its old cell empty, the "HOSE" plate shown, and the event's message box over the panel.
    const Shot out = Screenshot(2);
    EXPECT_FALSE(out.Has(445, 165, 10, 10, Carving, 8));
    EXPECT_TRUE(out.Has(445, 165, 10, 10, Cell, 8));
    EXPECT_TRUE(out.Has(625, 260, 10, 10, Cell, 8));
    EXPECT_FALSE(out.Has(625, 260, 10, 10, Carving, 8));
    EXPECT_TRUE(out.Has(380, 530, 10, 10, Green, 8));
    EXPECT_FALSE(shut.Has(380, 530, 10, 10, Green, 8));
}


TEST_F(VornPlayChest, ASolvedChestOffersNoSolveButtonWhenEnteredAgainOrContinued)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("chestagain", ChestAgain), 0) << ReadText(userFolder / "umbr.log");
    for (const int number : {3, 4}) {
        const Shot shot = Screenshot(number);
        ASSERT_EQ(shot.width, 1024) << number;
        // The chest as it was solved: D out through the slot, E's cut halves in their row.
        EXPECT_TRUE(shot.Has(445, 165, 10, 10, Cell, 8)) << number << ": D gone";
        EXPECT_FALSE(shot.Has(445, 165, 10, 10, Carving, 8)) << number << ": D gone";
        EXPECT_TRUE(shot.Has(285, 325, 10, 10, Carving, 8)) << number << ": E's halves";
        EXPECT_FALSE(Shot::Near(shot.At(488, 12), shot.At(960, 12), 8))
            << number << ": a solve button like the menu button: " << std::hex << shot.At(488, 12);
    }
}

TEST_F(VornPlayChest, TheNoteOnTheLidSaysWhereItsKeyIs)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("chestnote", ChestNote), 0) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(Log(), "aLocaleServer. String")) << ReadText(userFolder / "umbr.log");
    const Shot beside = Screenshot(0), carried = Screenshot(1);
    ASSERT_EQ(beside.width, 1024);
    ASSERT_EQ(carried.width, 1024);
    // The two words differ: their lines in the message box are not the same pixels.
    int differ = 0;
    for (int y = 590; y < 680; ++y)
        for (int x = 200; x < 820; ++x)
            differ += !Shot::Near(beside.At(x, y), carried.At(x, y), 8);
    EXPECT_GT(differ, 200);
}

} // namespace
