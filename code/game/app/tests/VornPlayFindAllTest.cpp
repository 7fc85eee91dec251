// The find-all game in the real game: the demo won (the attic's key on the
// desk's box, the credits), the collector's panel's find-all button loads the
// "FindAll" investigation behind its own loading picture; its map opens, the
// farm loads the barn and the lake the boathouse, each searched for its four
// things until the search-finished notice; both done, the end notice plays
// and the game is back at the main menu.
//
// Click targets, in game pixels:
//   Hall: the door to the Study (880, 320); Study: the desk (510, 470)
//   Desk: the inventory strip's first slot (330, 716), the box (512, 316)
//   main menu: Find all (882, 624), Exit (512, 526)
//   find-all map: the farm (300, 295) loads the barn, the lake (700, 335) the boathouse
//   panel: the map button (874, 618)
//   Barn: horseshoe (160, 330), lantern (460, 210), bucket (740, 450), pitchfork (900, 230)
//   Boathouse: oar (200, 450), anchor (500, 290), rope (800, 190), buoy (660, 480)
//   search finished: Ok (512, 452)
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testkit::game;

namespace {

class VornPlayFindAll : public VornGame {};

// From play in the Hall with the attic's key: the Study's desk, the key on the
// box, the end notice and the credits, ended by a click; the main menu.
const std::string WinTheDemo = std::string(R"(
click 880 320              # the door to the Study
wait_room Study
wait_play 5
wait_frames 10
)") + TheKeyOnTheDesksBox + R"(
wait_state 11
wait_frames 20
click 100 700              # a click ends them
wait_state 7
wait_frames 20
)";

constexpr uint32_t FindAllGreen = 0x1E3A2A; // the find-all loading picture
constexpr uint32_t BarnBrown = 0x7A4A2A;    // its barn, and the barn's wall
constexpr uint32_t BoatBlue = 0x2A4A6A;     // its boathouse, and the boathouse's wall
constexpr uint32_t Horseshoe = 0x8A8A90;
constexpr uint32_t Oar = 0xA07A4A;

// Whether the two screenshots differ somewhere in the rectangle.
bool Differs(const Shot& a, const Shot& b, int x, int y, int w, int h)
{
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            if (!Shot::Near(a.At(xx, yy), b.At(xx, yy), 24))
                return true;
    return false;
}

} // namespace

TEST_F(VornPlayFindAll, FromTheMenuThroughBothLocationsToTheEnd)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const std::string script = IntoTheHall + TheAtticsKey + WinTheDemo + R"(
click 882 624              # Find all
wait_state 12
wait_frames 60             # its picture comes in while its voice plays
screenshot                 # 0: the find-all loading picture
wait_play 14               # its map
wait_frames 20
screenshot                 # 1: the find-all map
click 300 295              # the farm: the barn loads
wait_room Barn
wait_play 5
wait_frames 20
screenshot                 # 2: the barn
click 160 330
wait_frames 30
click 460 210
wait_frames 30
click 740 450
wait_frames 30
click 900 230
wait_play 27               # all found: the search finished
wait_frames 20
screenshot                 # 3: the notice over the barn
click 512 452              # Ok
wait_play 5
wait_frames 10
click 874 618              # the map
wait_play 14
wait_frames 20
screenshot                 # 4: the map, the farm done
click 700 335              # the lake: the boathouse loads
wait_room Boathouse
wait_play 5
wait_frames 20
screenshot                 # 5: the boathouse
click 200 450
wait_frames 30
click 500 290
wait_frames 30
click 800 190
wait_frames 30
click 660 480
wait_play 27
wait_frames 20
click 512 452              # Ok: both done, the end notice
wait_play 20
wait_frames 30
screenshot                 # 6: the find-all end notice
wait_state 7               # back at the main menu
wait_frames 20
screenshot                 # 7: the menu
click 512 526              # Exit
)";
    ASSERT_EQ(Play("findall", script), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const char* fault : {"timed out", "not find class", "Not find class", "Not find start room",
                              "Not exist map", "Cannot find room", "Picture 'The_end_find_all' not found",
                              "String [map_find_all", "String [room_barn", "String [room_boathouse"})
        EXPECT_FALSE(HasFragment(log, fault)) << fault << "\n" << ReadText(userFolder / "umbr.log");
    EXPECT_EQ(FaultLines(log), std::vector<std::string>{}) << "up to both end notices and the credits";
    EXPECT_TRUE(HasFragment(log, "Load investigation: FindAll")) << ReadText(userFolder / "umbr.log");

    // The loading picture: green, the barn left and the boathouse right.
    const Shot loading = Screenshot(0);
    ExpectPixel(loading, 40, 200, FindAllGreen, "loading: its ground");
    ExpectPixel(loading, 150, 300, BarnBrown, "loading: the barn");
    ExpectPixel(loading, 880, 300, BoatBlue, "loading: the boathouse");

    // The farm's completed mark once the barn is searched.
    const Shot map = Screenshot(1), mapDone = Screenshot(4);
    ExpectPixel(map, 40, 700, mapDone.At(40, 700), "map: the same frame twice");
    EXPECT_TRUE(Differs(map, mapDone, 340, 200, 80, 80)) << "map: the farm's completed mark";
    EXPECT_FALSE(Differs(map, mapDone, 600, 260, 200, 150)) << "map: the lake not yet";

    // Each location with its things in place, found one by one.
    const Shot barn = Screenshot(2), boathouse = Screenshot(5);
    ExpectPixel(barn, 40, 200, BarnBrown, "barn: its wall");
    ExpectPixel(barn, 126, 306, Horseshoe, "barn: the horseshoe");
    ExpectPixel(boathouse, 40, 200, BoatBlue, "boathouse: its wall");
    ExpectPixel(boathouse, 166, 426, Oar, "boathouse: the oar");
    const Shot notice = Screenshot(3);
    EXPECT_FALSE(notice.Has(120, 300, 80, 60, Horseshoe, 8)) << "barn: the horseshoe found";

    // The end notice over a darkened screen, then the main menu.
    const Shot end = Screenshot(6), menu = Screenshot(7);
    EXPECT_LT(end.At(600, 100) & 0xFF, boathouse.At(600, 100) & 0xFF) << "end: darkened";
    EXPECT_FALSE(Shot::Near(end.At(512, 384), 0x000000, 8)) << "end: its picture";
    EXPECT_FALSE(Shot::Near(menu.At(512, 216), end.At(512, 216), 8)) << "menu: back";
}
