// The intro and the global map in the real game: a new game opens with the
// intro's text card (three days ago), Next moves on to its film (its first
// scene, the sea at night), which no tip stops or covers, Next moves that on
// to its second subtitle block (the Hall), Skip ends it and the demo's event
// takes the player to the Hall; the panel's map button
// opens the map, whose locations lead to their rooms; entering the Study
// opens a second location, and a save and continue keep both.
//
// Click targets, in game pixels:
//   intro: Skip (104, 738), Next (920, 738); the map button's tip (in the Hall,
//   never over the film): Close (843, 543)
//   panel: the map button (874, 618)
//   map: the farm (300, 295) to the Hall, the lake (700, 335) to the Attic
#include "game/app/testing/VornRun.h"

#include "IntroFilm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace testkit::game;

namespace {

class VornPlayIntroMap : public VornGame {
protected:
    // A point of the film's picture on the screen: drawn at 1.6 times its
    // size from (0, 96).
    static uint32_t FilmAt(const Shot& shot, int x, int y)
    {
        return shot.At(int(std::lround(x * 1.6)), 96 + int(std::lround(y * 1.6)));
    }
};

const std::string IntroAndMap = R"(
wait_state 8
type Ann
key 28
wait_state 7
wait_frames 10
click 512 216              # Play: the intro
wait_room Intro
wait_play 5
move 920 738               # the intro's buttons fade in
wait_frames 60
screenshot                 # 0: the text card
click 920 738              # Next: the film
wait_frames 8
screenshot                 # 1: the film near its start, no tip over it
click 920 738              # Next: the second subtitle block
wait_frames 1
screenshot                 # 2: the film at the second block
click 104 738              # Skip: the demo's event goes to the Hall
wait_room Hall
wait_play 18               # the map button's tip waited for the game
wait_frames 5
click 819 745              # its Close
wait_play 5
move 60 300                # the ladder's arrow brings the first tip: no more tips
wait_play 18
wait_frames 5
)" + ClickArrowTipOff + R"(
wait_play 5
click 874 618              # the map button
wait_play 14
wait_frames 10
screenshot                 # 3: the map with the farm alone
click 300 295              # the farm: the Hall
wait_room Hall
wait_play 5
click 880 320              # the door to the Study: the lake opens on the map
wait_room Study
wait_play 5
click 450 650              # the first bubble
wait_frames 10
click 874 618              # the map
wait_play 14
wait_frames 10
screenshot                 # 4: the farm and the lake
click 300 295              # the farm: the Hall
wait_room Hall
wait_play 5
key 1                      # Escape: the in-game menu
wait_frames 10
click 512 485              # Exit
wait_frames 10
click 402 442              # Yes: saved
wait_state 7
wait_frames 10
click 512 526              # Exit
)";

const char* ContinueToTheLake = R"(
wait_state 7
wait_frames 20
click 512 216              # Play: continue in the Hall
wait_room Hall
wait_play 5
click 874 618              # the map
wait_play 14
wait_frames 10
screenshot                 # 5: the farm and the lake, kept
click 700 335              # the lake: the Attic
wait_room Attic
wait_play 5
close
)";

TEST_F(VornPlayIntroMap, TheIntroLeadsToTheHallAndTheMapsLocationsToTheirRooms)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("intro", IntroAndMap), 0) << ReadText(userFolder / "umbr.log");
    std::vector<std::string> log = Log();
    EXPECT_FALSE(HasFragment(log, "Not find class")) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(log, "timed out")) << ReadText(userFolder / "umbr.log");

    // The card first, in the middle of the screen, before any film.
    const Shot card = Screenshot(0);
    ASSERT_EQ(card.width, 1024);
    EXPECT_TRUE(card.Has(112, 300, 800, 120, 0xA0A0A0, 0x60)) << "the card's words, pale on black";
    EXPECT_FALSE(Shot::Near(FilmAt(card, 600, 302), videogen::IntroSea & 0xFFFFFF, 40)) << "no film yet";
    // The film fills the width below a black band: its first scene is the
    // sea at night; Next moved it on to the second, the Hall.
    const Shot start = Screenshot(1), next = Screenshot(2);
    ASSERT_EQ(start.width, 1024);
    EXPECT_TRUE(Shot::Near(start.At(1000, 60), 0x000000, 8)) << std::hex << start.At(1000, 60);
    // The subtitle stands in the black band above the film, none of it over the picture.
    EXPECT_TRUE(start.Has(112, 18, 800, 60, 0xFFFFFF, 12)) << "the subtitle above the film";
    EXPECT_FALSE(start.Has(112, 96, 800, 576, 0xFFFFFF, 12)) << "no subtitle over the film";
    const struct {
        int x, y;
        uint32_t colour;
    } sea{600, 302, videogen::IntroSea & 0xFFFFFF}, wall{260, 180, videogen::IntroWall & 0xFFFFFF};
    EXPECT_TRUE(Shot::Near(FilmAt(start, sea.x, sea.y), sea.colour, 40)) << std::hex << FilmAt(start, sea.x, sea.y);
    EXPECT_FALSE(Shot::Near(FilmAt(start, wall.x, wall.y), wall.colour, 40)) << std::hex << FilmAt(start, wall.x, wall.y);
    EXPECT_TRUE(Shot::Near(FilmAt(next, wall.x, wall.y), wall.colour, 40)) << std::hex << FilmAt(next, wall.x, wall.y);

    // The map: the farm alone, then the lake beside it.
    const Shot farmOnly = Screenshot(3), both = Screenshot(4);
    ASSERT_EQ(both.width, 1024);
    EXPECT_TRUE(Shot::Near(farmOnly.At(300, 295), both.At(300, 295), 8));
    EXPECT_FALSE(Shot::Near(farmOnly.At(700, 335), both.At(700, 335), 8))
        << std::hex << farmOnly.At(700, 335) << " " << both.At(700, 335);

    ASSERT_EQ(Play("continue", ContinueToTheLake), 0) << ReadText(userFolder / "umbr.log");
    log = Log();
    EXPECT_FALSE(HasFragment(log, "Serialization error")) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(log, "timed out")) << ReadText(userFolder / "umbr.log");
    const Shot kept = Screenshot(5);
    ASSERT_EQ(kept.width, 1024);
    EXPECT_TRUE(Shot::Near(kept.At(700, 335), both.At(700, 335), 8)) << std::hex << kept.At(700, 335);
    EXPECT_TRUE(Shot::Near(kept.At(300, 295), both.At(300, 295), 8)) << std::hex << kept.At(300, 295);
}

} // namespace
