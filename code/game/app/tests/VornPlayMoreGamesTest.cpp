// The main menu's "More games" on a computer without a program that opens web
// pages: the game logs why and tells the player in a note over the menu,
// which its OK closes.
//
// Click targets, in game pixels:
//   main menu: More games (512, 464), Exit (512, 526)
//   the note: its panel 262, 284  500 x 200; OK (512, 442)
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace testkit::game;

namespace {

class VornPlayMoreGames : public VornGame {};

const std::string MoreGames = R"(
wait_state 8
type Ann
key 28
wait_state 7
wait_frames 10
screenshot                 # 0: the menu
click 512 464              # More games
wait_frames 10
screenshot                 # 1: the note
click 512 442              # OK
wait_frames 10
screenshot                 # 2: the menu again
click 512 526              # Exit
)";

constexpr uint32_t Border = 0xC0A060; // the note's frame

} // namespace

TEST_F(VornPlayMoreGames, WithoutAWebOpenerTheMenuSaysSo)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    // A PATH without xdg-open.
    const fs::path bin = box.root / "bin";
    fs::create_directories(bin);
    ASSERT_EQ(Play("moregames", MoreGames, {{"PATH", bin.string()}}), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "CGameManager. The more-games link could not be opened "
                             "(xdg-open: No such file or directory)"))
        << ReadText(userFolder / "umbr.log");
    EXPECT_TRUE(HasLine(log, "umbr Engine stopped"));

    const Shot menu = Screenshot(0), note = Screenshot(1), back = Screenshot(2);
    for (const Shot* shot : {&menu, &back})
        EXPECT_FALSE(shot->Has(261, 300, 3, 160, Border, 16)) << "no note over the menu";
    EXPECT_TRUE(note.Has(261, 300, 3, 160, Border, 16)) << "the note's frame";
    // Its text: white letters inside the panel, above the OK button.
    EXPECT_TRUE(note.Has(300, 310, 420, 90, 0xFFFFFF, 40)) << "the note's text";
}
