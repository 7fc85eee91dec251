// The loom of the sample 1.Demo (the room fills the play area): the fabric at
// (300, 120) 400 x 300, its areas by the mask's colour AREA1 x 300-432, AREA2
// x 434-565, AREA3 x 567-699 with black between; the pattern wants AREA1 red
// (yarn 1) and AREA2 blue (yarn 2), AREA3 bare.
#include "game/SpyGame/Rooms/MiniGames/CLoom.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "platform/input/Inject.h"
#include "umbr/sound/aSound.h"

using namespace roomtest;

namespace {

const std::pair<int, int> Area1{366, 270}, Area2{500, 270}, Area3{633, 270}, Gap{433, 270};

class SampleLoom : public DemoRoomDriver {
protected:
    CLoom& Open()
    {
        auto& loom = dynamic_cast<CLoom&>(Enter("Loom"));
        CloseMessage();
        return loom;
    }
    // Every part put on the loom from the inventory, then the events' start flag.
    CLoom& Equipped()
    {
        CLoom& loom = Open();
        for (const char* part : {"LOOM_SHUTTLE", "LOOM_DIAGRAM", "LOOM_SPOOL_RED", "LOOM_SPOOL_BLUE"}) {
            Inventory().PutItem(part);
            DropOn(part, "FABRIC");
        }
        Item("START_PZL").SetVisible(true);
        return loom;
    }
    uint32_t ClickAt(std::pair<int, int> at) { return RoomDriver::ClickAt(at.first, at.second); }
    using RoomDriver::ClickAt;
    void RightClick()
    {
        plat::input::inject::MouseButton(1, true);
        Step();
        plat::input::inject::MouseButton(1, false);
        input->Update();
    }
    std::string Held() { return room->GetItemOnCursor() ? room->GetItemOnCursor()->GetName() : ""; }
    bool Playing(const char* id)
    {
        aSound* sound = room->GetSound(id);
        return sound && sound->IsPlaying();
    }
    void Silence()
    {
        for (const char* id : {"shuttle_take_thread", "shuttle_embroider"})
            if (aSound* sound = room->GetSound(id))
                sound->Stop();
    }
    std::string Shown()
    {
        std::string text;
        for (const char* name : {"AREA1_1", "AREA1_2", "AREA2_1", "AREA2_2", "AREA3_1", "AREA3_2"})
            if (Item(name).IsVisible())
                text += std::string(text.empty() ? "" : " ") + name;
        return text;
    }
};

TEST_F(SampleLoom, ResetReadsTheSetupAndHidesEveryPart)
{
    CLoom& loom = Open();
    EXPECT_EQ(loom.GetAreas(), (std::map<uint32_t, std::string>{
                                   {0xFF0000C8u, "AREA3"}, {0xFF00C800u, "AREA2"}, {0xFFC80000u, "AREA1"}}));
    EXPECT_EQ(loom.GetYarns(), (std::map<std::string, int32_t>{{"SPOOL_BLUE", 2}, {"SPOOL_RED", 1}}));
    EXPECT_EQ(loom.GetPattern(), (std::map<std::string, std::string>{{"AREA1", "AREA1_1"}, {"AREA2", "AREA2_2"}}));
    ASSERT_EQ(loom.GetShuttleItems().size(), 3u);
    EXPECT_EQ(loom.GetShuttleItems()[0]->GetName(), "SHUTTLE0");
    for (const char* part : {"SHUTTLE", "DIAGRAM", "SPOOL_RED", "SPOOL_BLUE", "AREA_MASK", "START_PZL", "WIN_PZL"})
        EXPECT_FALSE(Item(part).IsVisible()) << part;
}

// Each part goes on the loom only from its own inventory item, which is used up.
TEST_F(SampleLoom, PartsAreEquippedByTheirInventoryKeys)
{
    Open();
    Inventory().PutItem("PIN");
    DropOn("PIN", "FABRIC");
    EXPECT_TRUE(Inventory().HasItem("PIN"));
    for (const auto& [carried, part] : std::vector<std::pair<std::string, std::string>>{
             {"LOOM_SPOOL_BLUE", "SPOOL_BLUE"}, {"LOOM_SHUTTLE", "SHUTTLE"}, {"LOOM_DIAGRAM", "DIAGRAM"},
             {"LOOM_SPOOL_RED", "SPOOL_RED"}}) {
        SCOPED_TRACE(carried);
        Inventory().PutItem(carried);
        DropOn(carried, "FABRIC");
        EXPECT_TRUE(Item(part).IsVisible());
        EXPECT_FALSE(Inventory().HasItem(carried));
        EXPECT_EQ(Held(), "");
    }
}

TEST_F(SampleLoom, TheShuttleIsLoadedAndTheAreasEmbroideredUntilThePatternIsExact)
{
    CLoom& loom = Equipped();
    ClickOn("SHUTTLE");
    EXPECT_EQ(Held(), "SHUTTLE0");
    EXPECT_FALSE(Item("SHUTTLE").IsVisible());
    EXPECT_EQ(loom.GetTakenShuttle(), &Item("SHUTTLE"));
    // The empty shuttle looks for "AREA1_-1", which the data lacks.
    ClickAt(Area1);
    EXPECT_TRUE(loom.GetEmbroidery().empty());

    ClickOn("SPOOL_RED");
    EXPECT_EQ(Held(), "SHUTTLE1");
    EXPECT_EQ(loom.GetCurrentYarn(), 1);
    EXPECT_TRUE(Playing("shuttle_take_thread"));
    ClickAt(Area1);
    EXPECT_EQ(Shown(), "AREA1_1");
    EXPECT_TRUE(Playing("shuttle_embroider"));
    Silence();
    ClickAt(Area1); // the yarn it already has: nothing, no sound
    EXPECT_FALSE(Playing("shuttle_embroider"));
    ClickAt(Area3);
    ClickAt(Gap); // black names no area
    EXPECT_EQ(Shown(), "AREA1_1 AREA3_1");

    ClickOn("SPOOL_BLUE");
    EXPECT_EQ(Held(), "SHUTTLE2");
    ClickAt(Area1); // right already: locked
    ClickAt(Area3); // not in the pattern: locked too
    ClickAt(Area2);
    EXPECT_EQ(Shown(), "AREA1_1 AREA2_2 AREA3_1");
    EXPECT_FALSE(Item("WIN_PZL").IsVisible()); // the pattern covered is not enough

    ClickOn("RESET");
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(loom.GetEmbroidery().empty());
    EXPECT_EQ(Held(), "SHUTTLE2"); // the shuttle stays held
    ClickAt(Area1);
    ClickOn("SPOOL_RED");
    ClickAt(Area1); // a wrong yarn is replaced
    EXPECT_EQ(Shown(), "AREA1_1");
    ClickOn("SPOOL_BLUE");
    ClickAt(Area2);
    EXPECT_TRUE(FlagVisible("Loom:WIN_PZL"));
    EXPECT_EQ(Held(), "");
    EXPECT_TRUE(Item("SHUTTLE").IsVisible());
    EXPECT_EQ(loom.GetTakenShuttle(), nullptr);
    EXPECT_EQ(loom.GetCurrentYarn(), -1);
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    ClickOn("RESET"); // won: no rule acts
    EXPECT_EQ(Shown(), "AREA1_1 AREA2_2");
}

// The shuttle goes back, empty or loaded, by the right button or on its rest.
TEST_F(SampleLoom, TheShuttleGoesBackInAnyState)
{
    CLoom& loom = Equipped();
    for (const bool loaded : {false, true})
        for (const bool onRest : {false, true}) {
            SCOPED_TRACE(std::to_string(loaded) + std::to_string(onRest));
            ClickOn("SHUTTLE");
            if (loaded)
                ClickOn("SPOOL_BLUE");
            EXPECT_EQ(Held(), loaded ? "SHUTTLE2" : "SHUTTLE0");
            if (onRest)
                ClickAt(400, 445);
            else
                RightClick();
            EXPECT_EQ(Held(), "");
            EXPECT_TRUE(Item("SHUTTLE").IsVisible());
            EXPECT_FALSE(Item("SHUTTLE0").IsVisible() || Item("SHUTTLE2").IsVisible());
            EXPECT_EQ(loom.GetTakenShuttle(), nullptr);
            EXPECT_EQ(loom.GetCurrentYarn(), -1);
        }
}

TEST_F(SampleLoom, TheSolveButtonIsOfferedOnceAndCheatEmbroidersThePattern)
{
    CLoom& loom = Equipped();
    Step();
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    Item("SOLVE_PZL").SetVisible(true);
    Step();
    EXPECT_EQ(room->GetRoomFlags()[2], 1);
    EXPECT_TRUE(loom.IsSolveOffered());
    room->GetRoomFlags()[2] = 0;
    Step();
    EXPECT_EQ(room->GetRoomFlags()[2], 0); // once only

    ClickOn("SHUTTLE");
    ClickOn("SPOOL_RED");
    ClickAt(Area3);
    room->Cheat();
    EXPECT_EQ(Shown(), "AREA1_1 AREA2_2");
    EXPECT_EQ(loom.GetEmbroidery(), loom.GetPattern());
    EXPECT_TRUE(Item("WIN_PZL").IsVisible());
    EXPECT_TRUE(Item("SHUTTLE").IsVisible());
    EXPECT_EQ(Held(), "");
}

TEST_F(SampleLoom, SavingWhileHoldingPutsTheShuttleBack)
{
    CLoom& loom = Equipped();
    ClickOn("SHUTTLE");
    ClickOn("SPOOL_RED");
    ClickAt(Area1);
    auto saved = SaveRooms();
    EXPECT_EQ(Held(), "");
    EXPECT_TRUE(Item("SHUTTLE").IsVisible());
    EXPECT_EQ(loom.GetCurrentYarn(), -1);
    ResetGame();
    LoadRooms(*saved);
    auto& loaded = dynamic_cast<CLoom&>(*rooms->GetRoom("Loom"));
    EXPECT_EQ(loaded.GetEmbroidery(), (std::map<std::string, std::string>{{"AREA1", "AREA1_1"}}));
    EXPECT_EQ(loaded.GetTakenShuttle(), nullptr);
    EXPECT_EQ(loaded.GetCurrentYarn(), -1);
    EXPECT_TRUE(rooms->GetItemByFullName("Loom:AREA1_1")->IsVisible());
    EXPECT_TRUE(rooms->GetItemByFullName("Loom:SHUTTLE")->IsVisible());
}

} // namespace
