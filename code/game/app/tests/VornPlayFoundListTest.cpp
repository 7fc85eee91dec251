// The Attic's hidden-object list in the real game: every entry named, and a
// found coin's entry struck through its words.
//
// Click targets, in game pixels:
//   Attic: the first coin (312, 482)
//   the list: panel 824, 300  200 x 260; entries 10, 40 + 30 i  180 x 24 inside it
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace testkit::game;

namespace {

class VornPlayFoundList : public VornGame {};

const std::string OneCoin = std::string(IntoTheHall) + R"(
click 60 300               # the ladder
wait_room Attic
wait_play 5
wait_frames 20
screenshot                 # 0: the list, nothing found
click 312 482              # the first coin: it flies off, then its entry is struck
wait_frames 80
screenshot                 # 1: its entry struck
close
)";

constexpr uint32_t Strike = 0xC02020;

} // namespace

TEST_F(VornPlayFoundList, AFoundCoinIsStruckThroughItsWords)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("foundlist", OneCoin), 0) << ReadText(userFolder / "umbr.log");
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    const Shot before = Screenshot(0), after = Screenshot(1);
    EXPECT_FALSE(before.Has(824, 330, 200, 130, Strike, 24)) << "nothing struck yet";
    // One entry (834, 340 + 30 i) struck, the line through its word (letters
    // from 834, rows top + 3 to top + 12), not along the entry's top.
    int struck = 0;
    for (int i = 0; i < 4; ++i) {
        const int top = 340 + 30 * i;
        struck += after.Has(836, top + 7, 20, 3, Strike, 24) ? 1 : 0;
        EXPECT_FALSE(after.Has(834, top, 180, 5, Strike, 24)) << "a line along the top of entry " << i;
    }
    EXPECT_EQ(struck, 1) << "the coin's word struck through";
}
