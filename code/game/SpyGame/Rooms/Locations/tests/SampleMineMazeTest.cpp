// The sample investigation's mines: from the Hall's door into the woods, the
// flashlight and rope at hand, the first mine lit, the rope laid over
// cave 5's puddle and the saw found in cave 7; then the roll-up, hooks and
// ladder at hand, and the second mine's hole taken down to the camp.
#include "game/SpyGame/Rooms/MiniGames/CMineMaze.h"
#include "game/SpyGame/Rooms/MiniGames/CMineMaze5Inv.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/sound/aSound.h"

#include <regex>

using namespace roomtest;

namespace {

class SampleMineMaze : public DemoRoomDriver {
protected:
    // The woods entered from the Hall's door.
    CRoomBase& IntoTheWoods()
    {
        Enter("Hall");
        EXPECT_EQ(ClickOn("WoodsDoor"), CRoomBase::StateDoor);
        EXPECT_EQ(room->GetDoorTarget(), "OstridWoods");
        return Enter("OstridWoods");
    }
    void Pick(const std::string& item)
    {
        ClickOn(item);
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f)) << item;
        room->FinishPickItem();
        CloseMessage();
    }
    // A mine entered through its entrance in the woods.
    template <class Maze>
    Maze& IntoTheMine(const std::string& entrance, const std::string& mine)
    {
        CRoomBase* woods = room;
        EXPECT_EQ(ClickOn(entrance), CRoomBase::StateZoomRoom);
        EXPECT_EQ(woods->GetZoomRoomTarget(), mine);
        room = rooms->GetRoom(mine);
        room->SetPosition(aVec2(0.f, 0.f), nullptr);
        room->Entry(woods->FindItem(entrance));
        CloseMessage();
        Step();
        return dynamic_cast<Maze&>(*room);
    }
    void LightUp()
    {
        Hold("FLASH_INV");
        ClickAt(900, 300);
        Step();
    }
    // The darkness's alpha at a screen point.
    uint32_t DarkAlpha(CMineMazeBase& maze, int x, int y) { return maze.GetHider()->GetDarkness()->getPixel(x, y) >> 24; }
};

} // namespace

TEST_F(SampleMineMaze, TheFirstMineIsLitCrossedAndItsSawFound)
{
    IntoTheWoods();
    // Picking in the woods is played by the game's run; here they are handed over.
    for (const char* item : {"FLASH_INV", "ROPE"})
        Inventory().PutItem(item);
    auto& maze = IntoTheMine<CMineMaze>("#M_MINEMAZE", "MineMaze");
    EXPECT_EQ(maze.GetCurrentCave(), 1);
    EXPECT_EQ(maze.GetTargetCave(), 7);
    EXPECT_EQ(maze.GetCaves()->GetCaves().size(), 11u);
    EXPECT_FALSE(log.HasFragment("doesn't have exits"));
    At(300, 300);
    EXPECT_LE(Pixel(300, 300) & 0xFF, 8u); // dark all over

    LightUp();
    ASSERT_TRUE(maze.IsFlashOn());
    At(300, 300);
    At(300, 300);
    EXPECT_EQ(DarkAlpha(maze, 300, 300), 0u);   // the hole under the mouse
    EXPECT_EQ(DarkAlpha(maze, 300, 100), 255u); // darkness beyond it
    EXPECT_NE(Pixel(300, 300), 0x000000u);
    EXPECT_LE(Pixel(300, 100) & 0xFF, 8u);

    ClickOn("EXIT2");
    ASSERT_EQ(maze.GetCurrentCave(), 5);
    EXPECT_TRUE(room->GetSound("cave_steps")->IsPlaying());
    EXPECT_FALSE(Item("BACK").IsVisible());
    ClickOn("EXIT3");
    EXPECT_EQ(Message(), u"Too wide to jump, and too deep to wade.");
    EXPECT_EQ(maze.GetCurrentCave(), 5);
    Hold("ROPE");
    ClickOn("BOARD");
    EXPECT_TRUE(Item("ROPE_WAY").IsVisible());
    EXPECT_EQ(Message(), u"The rope crosses the puddle now.");
    ClickOn("EXIT3");
    ASSERT_EQ(maze.GetCurrentCave(), 7);
    ASSERT_TRUE(Item("ELECTRIC_SAW").IsVisible());
    Pick("ELECTRIC_SAW");
    EXPECT_TRUE(Inventory().HasItem("ELECTRIC_SAW"));
    EXPECT_TRUE(Item("PUZZLEWON").IsVisible());

    ClickOn("EXIT4");
    ClickOn("EXIT4");
    EXPECT_EQ(maze.GetCurrentCave(), 1);
    EXPECT_TRUE(Item("BACK").IsVisible());
    EXPECT_EQ(ClickOn("BACK"), CRoomBase::StateBack);
    room->Leave();
    EXPECT_TRUE(Inventory().HasItem("FLASH_INV"));
}

// A wrong item on cave 5's board is not refused in silence: Mira says the
// words of the room item it was picked as (or, put in by the game, stands for).
TEST_F(SampleMineMaze, AWrongItemOnThePuddlesBoardSaysWhy)
{
    IntoTheWoods();
    for (const char* item : {"Flashlight", "Rope", "RollUp"})
        Pick(item);
    Inventory().PutItem("PIN");
    auto& maze = IntoTheMine<CMineMaze>("#M_MINEMAZE", "MineMaze");
    LightUp();
    ClickOn("EXIT2");
    ASSERT_EQ(maze.GetCurrentCave(), 5);
    CloseMessage();
    const std::pair<const char*, std::u16string> cases[] = {
        {"ROLL_UP", u"The plan is for reading, not for that. It marks a hole in the shaft's cave 11, up from cave 1 by EXIT 2."},
        {"PIN", u"Not here. The hairpin is for the tiny keyhole beside the WINDOW's shutter, up close."},
    };
    for (const auto& [item, said] : cases) {
        SCOPED_TRACE(item);
        Hold(item);
        ClickOn("BOARD");
        EXPECT_EQ(Message(), said);
        EXPECT_FALSE(Item("ROPE_WAY").IsVisible());
        room->ReleaseItemOnCursor(false);
        EXPECT_TRUE(Inventory().HasItem(item));
        CloseMessage();
    }
}

// Hung in the hole, the ladder is the way down: the first press on it, at
// the top of its left rail, climbs down (as the hint says).
TEST_F(SampleMineMaze, AFirstPressOnTheHungLadderClimbsDown)
{
    IntoTheWoods();
    for (const char* item : {"FLASH_INV", "ROLL_UP", "HOOKS", "LADDER"})
        Inventory().PutItem(item);
    auto& maze = IntoTheMine<CMineMaze5Inv>("#M_MINESHAFT", "MineMaze5Inv");
    LightUp();
    ClickOn("EXIT2");
    ASSERT_EQ(maze.GetCurrentCave(), 11);
    Hold("HOOKS");
    ClickOn("EXIT5");
    Hold("LADDER");
    ClickOn("EXIT5");
    ASSERT_TRUE(Item("LADDER_IN").IsVisible());
    CloseMessage();
    const aVec2 ladder = Item("LADDER_IN").GetPosition();
    ClickAt(int(ladder.x) + 3, int(ladder.y) + 1);
    EXPECT_EQ(maze.GetCurrentCave(), 17);
}

TEST_F(SampleMineMaze, TheSecondMineLeadsDownTheHoleToTheCamp)
{
    IntoTheWoods();
    for (const char* item : {"FLASH_INV", "ROLL_UP", "HOOKS", "LADDER"})
        Inventory().PutItem(item);
    CRoomBase* woods = room;
    auto& maze = IntoTheMine<CMineMaze5Inv>("#M_MINESHAFT", "MineMaze5Inv");
    EXPECT_TRUE(maze.HasRollUp());
    EXPECT_EQ(maze.GetCaves()->GetCaves().size(), 17u);
    EXPECT_FALSE(log.HasFragment("doesn't have exits"));
    LightUp();
    // The hint, while the plan is carried, names the hole's cave and the exit
    // of cave 1 that leads there; the way it names is the way.
    ASSERT_EQ(maze.HintText(), "HINT_GO_HOLE_HAVE_ROLLUP");
    const std::u16string hint = hub->GetLocaleServer()->GetString("HINT_GO_HOLE_HAVE_ROLLUP", "MineMaze5Inv");
    const std::string words(hint.begin(), hint.end());
    std::smatch cave, exit;
    ASSERT_TRUE(std::regex_search(words, cave, std::regex("cave ([0-9]+):"))) << words;
    ASSERT_TRUE(std::regex_search(words, exit, std::regex("EXIT ([0-9])"))) << words;
    // Held where they have no use, the plan is read and the hooks ask for a hole.
    for (const auto& [held, said] :
         {std::pair{"ROLL_UP", u"The plan marks a hole in shaft cave 11: from cave 1, EXIT 2 leads up to it. Below it "
                               u"lies a camp."},
          std::pair{"HOOKS", u"The hooks and the ladder are for a hole to climb down."},
          std::pair{"LADDER", u"The hooks and the ladder are for a hole to climb down."}}) {
        Hold(held);
        ClickAt(300, 200);
        EXPECT_EQ(Message(), said) << held;
        EXPECT_EQ(maze.GetCurrentCave(), 1) << held;
        room->ReleaseItemOnCursor(false);
        CloseMessage();
    }
    ClickOn("EXIT" + exit[1].str());
    ASSERT_EQ(maze.GetCurrentCave(), std::stoi(cave[1].str()));
    ASSERT_EQ(maze.GetCurrentCave(), 11);
    Hold("HOOKS");
    ClickOn("EXIT5");
    Hold("LADDER");
    ClickOn("EXIT5");
    EXPECT_TRUE(Item("HOOKS_IN").IsVisible());
    EXPECT_TRUE(Item("LADDER_IN").IsVisible());
    room->GetSound("cave_steps")->Stop();
    ClickOn("EXIT5");
    ASSERT_EQ(maze.GetCurrentCave(), 17);
    EXPECT_FALSE(room->GetSound("cave_steps")->IsPlaying()); // no steps down the hole
    EXPECT_EQ(ClickOn("EXIT_TO_CAMP"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(room->GetZoomRoomTarget(), "_BACK");
    EXPECT_FALSE(Inventory().HasItem("ROLL_UP"));
    EXPECT_FALSE(Inventory().HasItem("FLASH_INV"));
    room->Entry(woods->FindItem("#M_MINESHAFT"));
    EXPECT_EQ(room->GetState(), CRoomBase::StateZoomRoom);
}
