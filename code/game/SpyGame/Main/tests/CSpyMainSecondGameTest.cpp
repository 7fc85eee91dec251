// A second game of the staged demo in the same process: every room with a win
// is won, the player leaves through the in-game menu's exit, starts a new game
// from the menu (the investigation is already created: only its reset runs)
// and wins the room again. One row per room; each row's second game is the
// next row's first.
#include "game/SpyGame/Main/CSpyMain.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CDNATest.h"
#include "game/SpyGame/Rooms/MiniGames/CLaptopRestore.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/StartupLists.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "game/shell/Profile.h"

#include "platform/input/Inject.h"
#include "platform/input/KeyTable.h"
#include "umbr/gui/Server.h"
#include "umbr/resources/CResManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The loader's work done at once, without the loading screen.
class DirectSpyMain : public CSpyMain {
protected:
    void LoaderBegin(int32_t, bool, bool, bool) override {}
    void LoaderShowComicsPage(const std::string&, float, float) override {}
    void LoaderStart(bool, bool) override {}
    uint32_t LoaderUpdate(float) override
    {
        if (CResManager* hub = CResManager::getSingleton()) {
            hub->BeginLoad();
            for (int i = 0; i < 20000 && !hub->IsLoadDone(); ++i)
                hub->LoadStep();
        }
        return 6; // the loader is done
    }
    void LoaderFinish() override {}
};

class SpyMainSecondGame : public testkit::game::ManagerTest {
protected:
    static constexpr float FrameTime = 0.02f;
    std::unique_ptr<DirectSpyMain> game;

    std::filesystem::path DataFolder() const override { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }
    bool Staged() const
    {
        return std::filesystem::exists(data / "GameData/_Investigations/1.Demo/_investigation.ini") &&
               std::filesystem::exists(data / "GameData/Language/English/GUI/index.agui");
    }
    void DropServers() override
    {
        game.reset();
        ManagerTest::DropServers();
    }
    // At the menu, as the game manager leaves it.
    void Boot()
    {
        g_profile.showTips = false;
        MakeServers();
        testkit::game::QueueStartupLists(*hub);
        hub->BeginLoad();
        for (int i = 0; i < 20000 && !hub->IsLoadDone(); ++i)
            hub->LoadStep();
        ASSERT_TRUE(gui->Load("gui:index.agui"));
        gui->InitializeWidgets();
        game = std::make_unique<DirectSpyMain>();
        game->Init(nullptr);
        game->CreateGlobalRooms();
        game->InitGlobalRooms();
        game->ResetGlobalRooms();
        ASSERT_EQ(game->GetState(), CSpyMain::StateMenu);
    }
    CInvestigation& Inv() { return game->GetInvestigation(); }
    CInGameDialogs& Dialogs() { return game->GetDialogs(); }
    CRoomBase* Current() { return Inv().GetCurrentRoom(); }
    std::string CurrentName() { return Current() ? Current()->GetName() : "-"; }

    void Step()
    {
        input->Update();
        gui->Update(FrameTime);
        game->FrameMove(FrameTime);
        plat::clock::Advance(int64_t(FrameTime * 1e9));
    }
    // Play, as the menu's button starts it: a new game of the demo, its
    // intro skipped, in the Hall.
    void NewGame()
    {
        ASSERT_EQ(game->GetState(), CSpyMain::StateMenu);
        game->StartPlay();
        for (int i = 0; i < 40 && game->GetState() != CSpyMain::StatePlay; ++i)
            Step();
        ASSERT_EQ(game->GetState(), CSpyMain::StatePlay);
        Dialogs().intro.SetState(3);
        for (int i = 0; i < 100 && CurrentName() != "Hall"; ++i)
            Step();
        ASSERT_EQ(CurrentName(), "Hall");
        Settle();
    }
    // Escape, the in-game menu's exit and its yes: back at the menu.
    void LeaveToMenu()
    {
        if (Current() && Current()->GetItemOnCursor())
            Current()->ReleaseItemOnCursor(false);
        Dialogs().HideAllDialogs();
        Dialogs().panel.Show();
        for (int i = 0; i < 200 && Inv().GetState() != CInvestigation::StatePlaying; ++i) {
            Dialogs().HideAllDialogs();
            Step();
        }
        ASSERT_EQ(Inv().GetState(), CInvestigation::StatePlaying) << CurrentName();
        plat::input::inject::KeyDown(plat::input::key::Escape);
        Step();
        plat::input::inject::KeyUp(plat::input::key::Escape);
        Step();
        ASSERT_EQ(game->GetState(), CSpyMain::StateInGameMenu) << CurrentName();
        ClickAt(512, 485);
        ASSERT_EQ(game->GetState(), CSpyMain::StateExitQuestion);
        ClickAt(402, 442);
        ASSERT_EQ(game->GetState(), CSpyMain::StateMenu);
    }

public:
    CPersonage* Mira() { return Inv().GetPersonagesManager()->GetCurrentPersonage(); }
    void Settle(int frames = 10)
    {
        for (int i = 0; i < frames; ++i) {
            if (Dialogs().message.IsVisible())
                Dialogs().message.Hide();
            Step();
        }
    }
    void ClickAt(int x, int y)
    {
        MoveTo(x, y);
        Step();
        Button(true);
        Step();
        Button(false);
        Step();
    }
    // The room made current as a door or close-up leads there, its first
    // words closed, running.
    CRoomBase* Enter(const std::string& name)
    {
        EXPECT_TRUE(Inv().JumpToRoom(name, false, false)) << name;
        CRoomBase* room = Current();
        for (int i = 0; i < 100 && room && room->GetState() != CRoomBase::StateRunning; ++i)
            Settle(1);
        Settle(2);
        EXPECT_EQ(CurrentName(), name);
        return CurrentName() == name ? room : nullptr;
    }
    CSpyItem* Flag(const std::string& key) { return game->GetRooms().GetItemByFullName(key); }
    bool Shown(const std::string& key)
    {
        CSpyItem* item = Flag(key);
        return item && item->IsVisible();
    }
    void Show(const std::string& key, bool visible = true)
    {
        CSpyItem* item = Flag(key);
        EXPECT_NE(item, nullptr) << key;
        if (item)
            item->SetVisible(visible);
    }
    void Give(const std::string& item) { EXPECT_NE(Mira()->GetInventory().PutItem(item), nullptr) << item; }
    // The inventory item taken onto the cursor, as a press on its slot takes it.
    void Hold(const std::string& name)
    {
        CInventory& inventory = Mira()->GetInventory();
        CSpyItem* item = inventory.FindItem(name);
        ASSERT_NE(item, nullptr) << name;
        const aVec2 at = item->GetPosition();
        ASSERT_EQ(inventory.TakeFromSlot(int(at.x) + item->GetWidth() / 2, int(at.y) + item->GetHeight() / 2), item);
        Current()->SetItemOnCursor(item, nullptr, nullptr, false);
    }
    // A click on the middle of an item of the current room.
    void ClickOnItem(const std::string& name)
    {
        CSpyItem* item = Current() ? Current()->FindItem(name) : nullptr;
        ASSERT_NE(item, nullptr) << name;
        const aVec2 at = item->GetPosition();
        ClickAt(int(at.x) + item->GetWidth() / 2, int(at.y) + item->GetHeight() / 2);
    }
    void PressAt(int x, int y)
    {
        MoveTo(x, y);
        Button(true);
        Step();
        Button(false);
        Step();
    }
};

struct Row {
    const char* room;
    const char* win; // the flag the win shows, "Room:ITEM"
    std::vector<std::string> gives = {}; // put into the inventory first
    std::vector<std::string> shows = {}; // flags ("Room:ITEM") shown first, as earlier play shows them
    // The play that reaches the win once the room is entered; the solve request when empty.
    std::function<void(SpyMainSecondGame&, CRoomBase&)> play = nullptr;
    // What a new game must have given the room back, checked on entering it.
    std::function<void(SpyMainSecondGame&, CRoomBase&)> fresh = nullptr;
};

void Reach(SpyMainSecondGame& t, const Row& row)
{
    for (const std::string& item : row.gives)
        t.Give(item);
    for (const std::string& flag : row.shows)
        t.Show(flag);
    CRoomBase* entered = t.Enter(row.room);
    if (!entered)
        return;
    CRoomBase& room = *entered;
    if (row.fresh)
        row.fresh(t, room);
    if (row.play)
        row.play(t, room);
    else
        room.Cheat();
    t.Settle(30);
}

TEST_F(SpyMainSecondGame, EveryWonRoomIsWonAgainInANewGame)
{
    const std::vector<Row> rows = {
        {"Vase", "Vase:PUZZLEWON", {"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2"}},
        {"BloodExamMicroscope", "BloodExamMicroscope:BLOOD_PUZZLEWON"},
        {"DonationBin", "DonationBin:PUZZLEWON", {"PLIERS", "DONATIONBIN_KEY"}},
        {"Chest2", "Chest2:WINPUZZLE"},
        {"Bones", "Bones:PUZZLE_COMPLITE"},
        {"Stone", "Stone:PUZZLE_COMPLITE", {"PAPER_SYM2"}},
        {"ArdelleLaptop", "ArdelleLaptop:PUZZLE_COMPLITE"},
        {"WindowLock", "WindowLock:PUZZLEWON", {"PIN"}},
        {"StorageRoomLock", "StorageRoomLock:FINISHED"},
        {"RestStopCarInteriorNoemie", "RestStopCarInteriorNoemie:LOCATIONFINISHED2"},
        {"RestStopCarInteriorVelora", "RestStopCarInteriorVelora:LOCATIONFINISHED"},
        {"ForensicLab", "ForensicLab:BLOOD_EXAM_FINISHED", {}, {"ForensicLab:BLOOD_EXAM"}},
        {"TailPipe", "TailPipe:PUZZLEWON"},
        {"PaintMix", "PaintMix:PUZZLEWON"},
        {"Loom", "Loom:WIN_PZL", {}, {"Loom:START_PZL"}},
        {"LabelIdentification", "LabelIdentification:PUZZLE_COMPLITE"},
        {"GeneralStoreHO", "GeneralStoreHO:LOCATIONFINISHED"},
        {"Player", "Player:ALL_DONE"},
        {"HolePatched", "HolePatched:FINISHED", {"SCREWDRIVER_INV2"}},
        {"LighthouseDoor", "LighthouseDoor:CLICK_ON_WINDOW"},
        {"CandyMashine", "CandyMashine:CN_OPEN"},
        {"DnaBench", "DnaBench:WINPUZZLE", {}, {},
         [](SpyMainSecondGame&, CRoomBase& room) {
             room.OnHint(); // blocks a slide that is not one of the pair
             room.Cheat();
         },
         [](SpyMainSecondGame&, CRoomBase& room) {
             for (const CDNATest::cSlotCard& slot : dynamic_cast<CDNATest&>(room).GetSlots())
                 EXPECT_FALSE(slot.blocked);
         }},
        {"LaptopRestore", "LaptopRestore:PUZZLEWON", {}, {}, nullptr,
         [](SpyMainSecondGame&, CRoomBase& room) {
             // The room's own hints first; the first hint request starts the key hints.
             auto& laptop = dynamic_cast<CLaptopRestore&>(room);
             EXPECT_TRUE(laptop.UsesBaseHints());
             laptop.OnHint();
             EXPECT_FALSE(laptop.UsesBaseHints());
         }},
    };

    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    NewGame();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.room);
        EXPECT_FALSE(Shown(row.win)) << "before the first game's win";
        Reach(*this, row);
        if (!Shown(row.win)) {
            ADD_FAILURE() << "the first game's win";
            continue;
        }
        LeaveToMenu();
        if (HasFatalFailure())
            return;
        NewGame();
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(Shown(row.win)) << "the new game starts without the win";
        Reach(*this, row);
        EXPECT_TRUE(Shown(row.win)) << "the second game's win";
    }
}

} // namespace

