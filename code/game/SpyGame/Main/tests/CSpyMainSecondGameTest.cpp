// A second game of the staged demo in the same process: every room with a win
// is won, the player leaves through the in-game menu's exit, starts a new game
// from the menu (the investigation is already created: only its reset runs)
// and wins the room again. One row per room; each row's second game is the
// next row's first.
#include "game/SpyGame/Main/CSpyMain.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Locations/CDumpster.h"
#include "game/SpyGame/Rooms/MiniGames/CDNATest.h"
#include "game/SpyGame/Rooms/MiniGames/CLaptopRestore.h"
#include "game/SpyGame/Rooms/MiniGames/CSawMillCasing.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/StartupLists.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "game/shell/Profile.h"

#include "platform/input/Inject.h"
#include "platform/input/KeyTable.h"
#include "umbr/gui/Server.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSound.h"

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
            CloseMap();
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
    // A finished search opens the map; the player closes it.
    void CloseMap()
    {
        if (Inv().GetState() == CInvestigation::StateMap)
            Inv().CloseGlobalMap();
    }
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
        CloseMap();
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
        // A picture not drawn yet has no size here: such an item is put on the cursor as it is.
        if (item->GetWidth() > 0) {
            ASSERT_EQ(inventory.TakeFromSlot(int(at.x) + item->GetWidth() / 2, int(at.y) + item->GetHeight() / 2), item);
        }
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
    // An inventory item used on an item of the current room.
    void UseOn(const std::string& held, const std::string& target)
    {
        Hold(held);
        ClickOnItem(target);
        Settle(2);
    }
    // Frames stepped until the flag shows (or a long while has passed).
    void SettleUntil(const std::string& flag, int frames = 1000)
    {
        for (int i = 0; i < frames && !Shown(flag); ++i)
            Settle(1);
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

// Headless, a sound plays on until it is stopped.
void EndSound(CRoomBase& room, const std::string& name)
{
    aSound* sound = room.GetSound(name);
    ASSERT_NE(sound, nullptr) << name;
    sound->Stop();
}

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
    // A win may follow its sound or an animation.
    t.SettleUntil(row.win, 500);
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
        {"Dumpster", "Dumpster:CATPIECES_ININV", {}, {"Dumpster:SHOW_PIECES"},
         [](SpyMainSecondGame& t, CRoomBase&) {
             for (const std::string n : {"1", "2", "3"}) {
                 t.ClickOnItem("FRAGMENT" + n);
                 for (int i = 0; i < 500 && !t.Mira()->GetInventory().HasItem("CUP_PIECE" + n); ++i)
                     t.Settle(1); // the piece's flight
                 EXPECT_TRUE(t.Mira()->GetInventory().HasItem("CUP_PIECE" + n)) << n;
             }
         },
         [](SpyMainSecondGame&, CRoomBase& room) {
             EXPECT_EQ(dynamic_cast<CDumpster&>(room).GetPieces().size(), 3u);
         }},
        {"SawMillCasingCE", "SawMillCasingCE:PUZZLE_WIN", {"LUMINOL"}, {"SawMillCasingCE:LID_OPEN"},
         [](SpyMainSecondGame& t, CRoomBase& room) {
             auto& casing = dynamic_cast<CSawMillCasing&>(room);
             ASSERT_TRUE(casing.IsLidOpen());
             t.Hold("LUMINOL");
             const aVec2 at = room.GetPosition();
             for (int y = 195; y <= 265; y += 35)
                 for (int x = 220; x <= 380; x += 40)
                     if (!casing.IsFinished())
                         t.PressAt(int(at.x) + x, int(at.y) + y);
         },
         [](SpyMainSecondGame&, CRoomBase& room) {
             EXPECT_FALSE(dynamic_cast<CSawMillCasing&>(room).IsFinished());
         }},
        {"Route", "Route:PUZZLE_COMPLITE", {}, {},
         [](SpyMainSecondGame&, CRoomBase& room) {
             room.Cheat();
             EndSound(room, "solve"); // the win shows once its sound is over
         }},
        {"Crossword", "Crossword:WINPUZZLE", {}, {},
         [](SpyMainSecondGame&, CRoomBase& room) {
             room.Cheat();
             EndSound(room, "solve");
         }},
        {"Compare", "Compare:MATCHING"},
        {"LockPick", "LockPick:PUZZLE_COMPLITE"},
        {"Intercom", "Intercom:PUZZLE_COMPLITE", {}, {},
         [](SpyMainSecondGame& t, CRoomBase& room) {
             const aVec2 at = room.GetPosition();
             t.ClickAt(int(at.x) + 120, int(at.y) + 400); // the cover opened
             t.Settle(2);
             room.Cheat(); // the wiring connected
             t.Settle(10);
             t.ClickAt(int(at.x) + 480, int(at.y) + 420); // the cover closed
             t.Settle(2);
             for (const char* key : {"#N_KEY_RE", "#N_KEY4", "#N_KEY1", "#N_KEY7"})
                 t.ClickOnItem(key);
         }},
        {"TolvarCabinInteriorLockBox", "TolvarCabinInteriorLockBox:DOOR_OPEN", {"HAMMER"}, {},
         [](SpyMainSecondGame& t, CRoomBase& room) {
             t.UseOn("HAMMER", "#M_GVOZD"); // the board off the drums
             room.Cheat();                // the drums set to the code
             t.ClickOnItem("DOOR_CLOSE");
         }},
        {"LightingPanel", "LightingPanel:PUZZLEWON", {}, {"LightingPanel:LID_OPEN"}},
        {"LightingPanelInv3", "LightingPanelInv3:LID_OPEN"},
        {"Binoculars", "Binoculars:ROCK_SCEARED_SEAGULL", {}, {},
         [](SpyMainSecondGame& t, CRoomBase& room) {
             room.Cheat(); // the first search; its second part starts on the next entry
             t.SettleUntil("Binoculars:SECOND_PART_STARTED", 50);
             t.Enter("Hall");
             CRoomBase* again = t.Enter("Binoculars");
             ASSERT_NE(again, nullptr);
             t.Settle(5);
             again->Cheat();
         }},
        {"Barrel", "Barrel:APPLE_TAKEN", {}, {},
         [](SpyMainSecondGame& t, CRoomBase&) {
             for (const char* apple : {"APPLE1", "APPLE2", "APPLE3"}) {
                 t.ClickOnItem(apple);
                 t.Settle(20);
             }
         }},
        {"BagSanta", "BagSanta:BAG_SANTA_CLICK", {}, {},
         [](SpyMainSecondGame& t, CRoomBase&) { t.ClickOnItem("BAG_SANTA"); }},
        {"Clipboard", "Clipboard:CN_OPEN", {"KEY_CLIPBOARD"}, {},
         [](SpyMainSecondGame& t, CRoomBase&) { t.UseOn("KEY_CLIPBOARD", "#M_CLIPBOARD_LOCKED"); }},
        {"DropBox", "DropBox:CN_OPEN", {"CARD"}, {},
         [](SpyMainSecondGame& t, CRoomBase&) { t.UseOn("CARD", "#M_KEY_CARD"); }},
        {"MusicBox", "MusicBox:CN_OPEN", {"WINDING_KEY"}, {},
         [](SpyMainSecondGame& t, CRoomBase&) { t.UseOn("WINDING_KEY", "#M_WINDING_KEY"); }},
        {"FuseBox", "FuseBox:ALL_DONE", {"FUSE1", "FUSE2"}, {},
         [](SpyMainSecondGame& t, CRoomBase&) {
             t.UseOn("FUSE1", "FUSE_1");
             t.UseOn("FUSE2", "FUSE_2");
         }},
        {"InfoBoard", "InfoBoard:FINISHED", {}, {},
         [](SpyMainSecondGame& t, CRoomBase&) { t.Enter("Hall"); }},
        {"HistoryBook", "HistoryBook:CORRECT_PAGE", {}, {},
         [](SpyMainSecondGame& t, CRoomBase&) {
             for (int i = 0; i < 5 && !t.Shown("HistoryBook:CORRECT_PAGE"); ++i) {
                 t.ClickOnItem("NEXT");
                 t.Settle(2);
             }
         }},
        {"TolvarCabinLabel", "TolvarCabinLabel:ALL_DONE", {"TWEEZERS", "TEST_KIT"}, {},
         [](SpyMainSecondGame& t, CRoomBase&) {
             t.Hold("TWEEZERS");
             for (const char* fixing : {"1", "2", "3", "4"}) {
                 t.ClickOnItem(fixing);
                 t.Settle(2);
             }
             t.UseOn("TEST_KIT", "LABEL");
         }},
        {"SawMillExteriorCE", "SawMillExteriorCE:ALL_DONE",
         {"PANTS_MILL_BLOOD", "SHIRT_MILL_BLOOD", "SHOES_MILL_BLOOD", "GAS_CAN9", "MATCHES_MILL"}, {},
         [](SpyMainSecondGame& t, CRoomBase&) {
             for (const char* held : {"PANTS_MILL_BLOOD", "SHIRT_MILL_BLOOD", "SHOES_MILL_BLOOD", "GAS_CAN9", "MATCHES_MILL"})
                 t.UseOn(held, "BUCKET");
         }},
        {"MechanicsShop", "MechanicsShop:LOCATION_UNLOCKED", {"STICK"}, {},
         [](SpyMainSecondGame& t, CRoomBase&) {
             t.Hold("STICK");
             t.Settle(2);
             t.ClickOnItem("#M_DOG_SIT");
             t.SettleUntil("MechanicsShop:LOCATION_UNLOCKED", 300);
         }},
        {"MineMaze", "MineMaze:PUZZLEWON", {"FLASH_INV", "ROPE"}, {},
         [](SpyMainSecondGame& t, CRoomBase&) {
             t.Hold("FLASH_INV");
             t.ClickAt(900, 300); // the flashlight lit
             t.ClickOnItem("EXIT2");
             t.UseOn("ROPE", "BOARD");
             t.ClickOnItem("EXIT3");
             t.ClickOnItem("ELECTRIC_SAW");
             t.Settle(60);
         }},
        {"KestinsBathroomHO", "KestinsBathroomHO:ALL_DONE", {"RICE_PAPER"}, {},
         [](SpyMainSecondGame&, CRoomBase&) {}},
        {"StorageFacility", "StorageFacility:CN_MOUTH", {"WOOD_HAND", "NECKLACE", "MASLENKA"}, {},
         [](SpyMainSecondGame& t, CRoomBase&) {
             t.UseOn("WOOD_HAND", "#M_WOOD_HAND");
             t.UseOn("NECKLACE", "#M_TIARA");
             t.UseOn("MASLENKA", "MOUTH_HALF");
             EXPECT_TRUE(t.Shown("StorageFacility:CN_METALBOX"));
             EXPECT_TRUE(t.Shown("StorageFacility:CN_TIARA"));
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

