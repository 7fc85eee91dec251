// The epilogue in the real game: a player whose game is completed clicks the
// collector's panel's Epilogue; "9.Investigation" loads, Mira stands at the
// open lighthouse door, the stairs take her up to the keeper, whose story
// ends the epilogue; the end notice plays and the game is back at the menu.
//
// Click targets, in game pixels:
//   main menu: Epilogue (882, 676), Exit (512, 526)
//   the map button's tip: Close (843, 543); the map button (874, 618)
//   the map: the hall's place (300, 295), the lighthouse's (512, 475)
//   LighthouseDoor: the open doorway and its stairs (510, 340)
#include "game/app/testing/VornRun.h"
#include "game/shell/Profile.h"
#include "game/shell/ProfilesManager.h"
#include "umbr/kernel/aFileServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testkit::game;

namespace {

class VornPlayEpilogue : public VornGame {};

// A first start that makes the player "Ann" and quits from the menu.
const char* NewPlayer = R"(
wait_state 8
type Ann
key 28
wait_state 7
wait_frames 10
click 512 526              # Exit
)";

const char* Epilogue = R"(
wait_state 7 8
wait_frames 20
click 882 676              # Epilogue
wait_room LighthouseDoor
wait_play 18               # the map button's tip
wait_frames 5
screenshot                 # 0: the open door, Mira's first line
click 819 745              # the tip's Close (below the map button)
wait_play 5
wait_frames 10
click 874 618              # the map
wait_play 14
wait_frames 10
screenshot                 # 1: the map with its one place
click 874 618              # closed again
wait_play 5
wait_frames 10
click 510 340              # the stairs: up to the keeper
wait_frames 40
screenshot                 # 2: the keeper's story
click 512 600              # the word read
wait_play 20
wait_frames 30
screenshot                 # 3: the end notice
wait_state 7               # back at the main menu
wait_frames 20
screenshot                 # 4: the menu
click 512 526              # Exit
)";

constexpr uint32_t Sky = 0x8EC5E8;     // the lighthouse's sky
constexpr uint32_t Doorway = 0x181818; // the open doorway
constexpr uint32_t Stair = 0x8A8A80;   // a step of its stairs
constexpr uint32_t Green = 0x5E8A48, Water = 0x4A78A8; // the map's land and water places

} // namespace

TEST_F(VornPlayEpilogue, FromTheMenuUpTheLighthouseStairsToTheEnd)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("player", NewPlayer), 0) << ReadText(userFolder / "umbr.log");
    {
        aFileServer files;
        Profile::SetApplication("Vorn", "Lumvane Games");
        Profile current;
        ProfilesManager profiles(current);
        profiles.Load();
        ASSERT_EQ(current.name, "Ann");
        current.gameCompleted = true; // the demo won: the epilogue opens
        profiles.Save();
    }
    fs::remove_all(userFolder / "ScreenShots");
    ASSERT_EQ(Play("epilogue", Epilogue), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_EQ(FaultLines(log), std::vector<std::string>{}) << ReadText(userFolder / "umbr.log");
    for (const char* fault : {"could not be created", "CreatePersonages", "Cannot find room", "String ["})
        EXPECT_FALSE(HasFragment(log, fault)) << fault << "\n" << ReadText(userFolder / "umbr.log");
    for (const char* line : {"Load investigation: 9.Investigation", "CGameManager. State 7 -> 12",
                             "CGameManager. State 12 -> 7"})
        EXPECT_TRUE(HasFragment(log, line)) << line << "\n" << ReadText(userFolder / "umbr.log");

    // The lighthouse with its door open and the stairs inside.
    const Shot door = Screenshot(0);
    ExpectPixel(door, 800, 100, Sky, "door: the sky");
    ExpectPixel(door, 430, 200, Doorway, "door: the doorway");
    EXPECT_TRUE(door.Has(440, 270, 160, 200, Stair, 8)) << "door: the stairs";

    // The map names the one place the epilogue has, the lighthouse, and not
    // the demo's hall.
    const Shot map = Screenshot(1);
    ExpectPixel(map, 430, 420, Water, "map: the lighthouse's place");
    EXPECT_FALSE(Shot::Near(map.At(220, 240), Green, 16)) << "map: no hall's place";

    // The keeper's story in Mira's balloon, the door behind it.
    const Shot told = Screenshot(2);
    ExpectPixel(told, 430, 200, Doorway, "told: the doorway");
    EXPECT_TRUE(told.Has(270, 570, 460, 20, 0xEDE1C2, 16)) << "told: the balloon";

    // The end notice over a darkened screen, then the main menu.
    const Shot end = Screenshot(3), menu = Screenshot(4);
    EXPECT_FALSE(Shot::Near(end.At(800, 100), Sky, 16)) << "end: darkened";
    EXPECT_FALSE(Shot::Near(menu.At(512, 216), end.At(512, 216), 8)) << "menu: back";
}
