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
#include "game/SpyGame/Rooms/Locations/CIntro.h"
#include "game/SpyGame/Rooms/Locations/CTownSquareInv4.h"
#include "game/SpyGame/Rooms/MiniGames/CCemetryGraves.h"
#include "game/SpyGame/Rooms/MiniGames/CDNATest.h"
#include "game/SpyGame/Rooms/MiniGames/CLaptopRestore.h"
#include "game/SpyGame/Rooms/MiniGames/CMineMaze5Inv.h"
#include "game/SpyGame/Rooms/MiniGames/CSawMillCasing.h"
#include "game/SpyGame/Rooms/MiniGames/CStorageRobot.h"
#include "game/SpyGame/Rooms/MiniGames/CStorageRobotEx.h"
#include "game/SpyGame/puzzles/CDialControl.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/StartupLists.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "game/shell/Profile.h"

#include "platform/input/Inject.h"
#include "platform/input/KeyTable.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/Widget.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The loader's work done at once, without the loading screen; the screens
// and comics pages it was asked for recorded.
class DirectSpyMain : public CSpyMain {
public:
    std::vector<std::string> screens;

protected:
    void LoaderBegin(int32_t type, bool, bool, bool mainPicture) override
    {
        screens.push_back("Begin " + std::to_string(type) + " " + std::to_string(mainPicture));
    }
    void LoaderShowComicsPage(const std::string& name, float, float) override { screens.push_back("Page " + name); }
    void LoaderStart(bool plain, bool) override { screens.push_back("Start " + std::to_string(plain)); }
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

public:
    CInvestigation& Inv() { return game->GetInvestigation(); }
    CInGameDialogs& Dialogs() { return game->GetDialogs(); }
    CRoomBase* Current() { return Inv().GetCurrentRoom(); }
    std::string CurrentName() { return Current() ? Current()->GetName() : "-"; }

protected:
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
        if (CurrentName() != name) {
            EXPECT_TRUE(Inv().JumpToRoom(name, false, false)) << name;
        }
        CRoomBase* room = Current();
        for (int i = 0; i < 100 && room && room->GetState() != CRoomBase::StateRunning; ++i)
            Settle(1);
        Settle(2);
        EXPECT_EQ(CurrentName(), name);
        return CurrentName() == name ? room : nullptr;
    }
    CRoomBase& Room(const std::string& name) { return *game->GetRooms().GetRoom(name); }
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
    // The button held from the first point through the rest, then let go;
    // a word that comes up meanwhile is closed.
    void Drag(const std::vector<std::pair<int, int>>& path)
    {
        if (path.empty())
            return;
        MoveTo(path.front().first, path.front().second);
        Button(true);
        Step();
        for (const auto& [x, y] : path) {
            if (Dialogs().message.IsVisible())
                Dialogs().message.Hide();
            MoveTo(x, y);
            Step();
        }
        Button(false);
        Step();
    }
    // A click on an item of the current room that leads into another (a door
    // or a close-up): frames until that room plays.
    CRoomBase* Through(const std::string& item, const std::string& name)
    {
        ClickOnItem(item);
        for (int i = 0; i < 200 && !(CurrentName() == name && Inv().GetState() == CInvestigation::StatePlaying &&
                                     Current()->GetState() == CRoomBase::StateRunning);
             ++i)
            Settle(1);
        Settle(2);
        EXPECT_EQ(CurrentName(), name) << "through " << item;
        return CurrentName() == name ? Current() : nullptr;
    }
    // Tobin clicked in the fourth square: its closing sequence waits for it.
    void ClickTobin()
    {
        CPersonage* mira = game->GetPersonages().GetCurrentPersonage();
        ASSERT_NE(mira, nullptr);
        if (mira->SetFocusedItem("#M_LEGS_TOBIN_SAW"))
            mira->OnClickAtFocusedItem(mira->GetFocusedItem());
    }
    // A conversation, once it is up, clicked on line by line until play goes on.
    void TalkThrough()
    {
        for (int i = 0; i < 500 && Inv().GetState() != CInvestigation::StateConversation; ++i)
            Settle(1);
        ASSERT_EQ(Inv().GetState(), CInvestigation::StateConversation);
        for (int i = 0; i < 30 && Inv().GetState() == CInvestigation::StateConversation; ++i) {
            Settle(10);
            ClickAt(512, 600);
        }
        for (int i = 0; i < 50 && Inv().GetState() != CInvestigation::StatePlaying; ++i)
            Settle(1);
        EXPECT_EQ(Inv().GetState(), CInvestigation::StatePlaying);
    }
};

struct Row {
    const char* room;
    const char* win; // the flag the win shows, "Room:ITEM" (or what the win is)
    std::vector<std::string> gives = {}; // put into the inventory first
    std::vector<std::string> shows = {}; // flags ("Room:ITEM") shown first, as earlier play shows them
    // The play that reaches the win once the room is entered; the solve request when empty.
    std::function<void(SpyMainSecondGame&, CRoomBase&)> play = nullptr;
    // What a new game must have given the room back, checked on entering it.
    std::function<void(SpyMainSecondGame&, CRoomBase&)> fresh = nullptr;
    // The room entered first and its item that leads into this one, as a
    // player comes in; empty: the room entered straight.
    std::pair<std::string, std::string> via = {};
    // Whether the win is reached, for a room whose win shows no flag; null:
    // the win's flag shown.
    std::function<bool(SpyMainSecondGame&)> won = nullptr;
};

bool Won(SpyMainSecondGame& t, const Row& row) { return row.won ? row.won(t) : t.Shown(row.win); }

// Headless, a sound plays on until it is stopped.
void EndSound(CRoomBase& room, const std::string& name)
{
    aSound* sound = room.GetSound(name);
    ASSERT_NE(sound, nullptr) << name;
    sound->Stop();
}

// The storage robot's dials clicked round to the address, digit by digit,
// ENTER pressed and the trip waited out.
void Fetch(SpyMainSecondGame& t, CStorageRobot& robot, int address)
{
    const char* const dials[] = {"D_SECTION", "D_ROW", "D_SHELF", "D_BIN"};
    const int digits[] = {address / 1000, address / 100 % 10, address / 10 % 10, address % 10};
    for (int i = 0; i < 4; ++i) {
        for (int n = 0; n < 10 && robot.GetDial(i)->GetValue() != digits[i]; ++n)
            t.ClickOnItem(dials[i]);
        ASSERT_EQ(robot.GetDial(i)->GetValue(), digits[i]) << dials[i];
    }
    t.ClickOnItem("ENTER");
    EXPECT_TRUE(robot.IsBusy()) << address;
    for (int i = 0; i < 2000 && robot.IsBusy(); ++i)
        t.Settle(1);
    EXPECT_FALSE(robot.IsBusy()) << address;
}

// A click on an item that goes to the inventory, its flight waited out.
void PickInto(SpyMainSecondGame& t, const std::string& item, const std::string& into)
{
    t.ClickOnItem(item);
    for (int i = 0; i < 500 && !t.Mira()->GetInventory().HasItem(into); ++i)
        t.Settle(1);
    EXPECT_TRUE(t.Mira()->GetInventory().HasItem(into)) << item;
}

// One grave of the close-up papered, taped and rubbed with the pencil over
// its carving (at 40, 60 of the close-up) until it is done.
void RubGrave(SpyMainSecondGame& t, CCemetryGraves& graves, int grave)
{
    ASSERT_EQ(graves.GetCurrentGrave(), grave);
    const aVec2 at = graves.GetPosition();
    CSpyItem* paper = graves.FindItem("PAPER");
    ASSERT_NE(paper, nullptr);
    const int px = int(paper->GetPosition().x) + paper->GetWidth() / 2;
    const int py = int(paper->GetPosition().y) + paper->GetHeight() / 2;
    t.Hold("RICE_PAPER");
    t.PressAt(px, py);
    t.Hold("MASKING_TAPE");
    t.PressAt(px, py);
    EXPECT_TRUE(graves.IsTaped(grave));
    t.Hold("CHARCOAL_PENCIL");
    std::vector<std::pair<int, int>> path;
    for (int y = 58; y < 76; y += 2)
        for (int x = 38; x <= 56; x += 2)
            path.emplace_back(int(at.x) + x, int(at.y) + y);
    t.Drag(path);
    EXPECT_TRUE(graves.IsDone(grave));
    t.Settle(5);
}

void Reach(SpyMainSecondGame& t, const Row& row)
{
    for (const std::string& item : row.gives)
        t.Give(item);
    for (const std::string& flag : row.shows)
        t.Show(flag);
    CRoomBase* entered = nullptr;
    if (row.via.first.empty()) {
        entered = t.Enter(row.room);
    } else if (t.Enter(row.via.first)) {
        entered = t.Through(row.via.second, row.room);
    }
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
    for (int i = 0; i < 500 && !Won(t, row); ++i)
        t.Settle(1);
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
        // The second mine from the woods: lit, hooks and ladder hung in cave 11's
        // hole, then down to the camp (the win, no flag: it sends every later
        // entry of that game straight back).
        {"MineMaze5Inv", "out at the camp", {"FLASH_INV", "ROLL_UP", "HOOKS", "LADDER"}, {},
         [](SpyMainSecondGame& t, CRoomBase& room) {
             auto& maze = dynamic_cast<CMineMaze5Inv&>(room);
             t.Hold("FLASH_INV");
             t.ClickAt(900, 300); // the flashlight lit
             t.ClickOnItem("EXIT2");
             ASSERT_EQ(maze.GetCurrentCave(), 11);
             t.UseOn("HOOKS", "EXIT5");
             t.UseOn("LADDER", "EXIT5");
             ASSERT_TRUE(maze.IsLadderPlaced());
             EXPECT_TRUE(t.Shown("MineMaze5Inv:LADDER_IN"));
             t.ClickOnItem("EXIT5");
             ASSERT_EQ(maze.GetCurrentCave(), 17);
             t.ClickOnItem("EXIT_TO_CAMP");
             for (int i = 0; i < 200 && !(t.CurrentName() == "OstridWoods" &&
                                          t.Inv().GetState() == CInvestigation::StatePlaying);
                  ++i)
                 t.Settle(1);
             EXPECT_EQ(t.CurrentName(), "OstridWoods");
             EXPECT_TRUE(maze.HasExitedToCamp());
         },
         [](SpyMainSecondGame&, CRoomBase& room) {
             auto& maze = dynamic_cast<CMineMaze5Inv&>(room);
             EXPECT_EQ(maze.GetCurrentCave(), 1);
             EXPECT_FALSE(maze.HasExitedToCamp());
             EXPECT_FALSE(maze.AreHooksPlaced());
             EXPECT_FALSE(maze.IsLadderPlaced());
             EXPECT_TRUE(maze.HasRollUp());
         },
         {"OstridWoods", "#M_MINESHAFT"},
         [](SpyMainSecondGame& t) { return dynamic_cast<CMineMaze5Inv&>(t.Room("MineMaze5Inv")).HasExitedToCamp(); }},
        // The fourth chapter's square from the Hall's door, the case's
        // evidence in: its closing sequence runs on entry and ends in the
        // final talk with Tobin, which the player clicks through.
        {"TownSquareInv4", "TownSquareInv4:FINAL_DLG", {}, {"TownSquareInv4:EVIDENCE_IN"},
         [](SpyMainSecondGame& t, CRoomBase&) {
             t.ClickTobin();
             t.TalkThrough();
         },
         [](SpyMainSecondGame&, CRoomBase& room) {
             auto& square = dynamic_cast<CTownSquareInv4&>(room);
             EXPECT_EQ(square.GetFadeState(), CTownSquareInv4::FadingIn);
             EXPECT_LT(square.GetFadeAlpha(), 0.5f);
         },
         {"Hall", "Square4Door"}},
        // Three rubbings, each grave opened by its marker in the cemetery.
        {"Graves", "Graves:PUZZLE_WIN", {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"}, {},
         [](SpyMainSecondGame& t, CRoomBase& room) {
             RubGrave(t, dynamic_cast<CCemetryGraves&>(room), 0);
             for (int n = 2; n <= 3; ++n) {
                 ASSERT_NE(t.Enter("HillcrestCemetery"), nullptr);
                 CRoomBase* graves = t.Through("#M_GRAVE" + std::to_string(n), "Graves");
                 ASSERT_NE(graves, nullptr);
                 RubGrave(t, dynamic_cast<CCemetryGraves&>(*graves), n - 1);
             }
             for (const char* tool : {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"})
                 EXPECT_FALSE(t.Mira()->GetInventory().HasItem(tool)) << tool;
         },
         [](SpyMainSecondGame&, CRoomBase& room) {
             auto& graves = dynamic_cast<CCemetryGraves&>(room);
             EXPECT_EQ(graves.GetCurrentGrave(), 0);
             for (int grave = 0; grave < CCemetryGraves::GraveCount; ++grave) {
                 EXPECT_FALSE(graves.IsPapered(grave)) << grave;
                 EXPECT_FALSE(graves.IsTaped(grave)) << grave;
                 EXPECT_FALSE(graves.IsDone(grave)) << grave;
             }
         },
         {"HillcrestCemetery", "#M_GRAVE1"}},
        // The storage robot from the Hall's door: its four parts picked and
        // fitted, the necklace fetched, the book fetched and opened (the
        // events then ask for the roll-up), the roll-up fetched and picked.
        {"StorageRobot", "StorageRobot:ROLL_UP_TAKEN", {}, {},
         [](SpyMainSecondGame& t, CRoomBase& room) {
             auto& robot = dynamic_cast<CStorageRobot&>(room);
             const std::pair<const char*, const char*> parts[] = {{"ClawLoose", "MECHANICAL_CLAW"},
                                                                  {"BandLoose", "RUBBER_BAND"},
                                                                  {"GearLoose", "GEAR"},
                                                                  {"ChainLoose", "CHAIN"}};
             for (const auto& [loose, part] : parts)
                 PickInto(t, loose, part);
             const std::pair<const char*, const char*> places[] = {{"MECHANICAL_CLAW", "MECHANICAL_CLAW_PH"},
                                                                   {"RUBBER_BAND", "RUBBER_BAND_PH"},
                                                                   {"GEAR", "GEAR_WHEEL_PH"},
                                                                   {"CHAIN", "CHAIN_PH"}};
             for (const auto& [part, place] : places)
                 t.UseOn(part, place);
             ASSERT_TRUE(robot.IsRepaired());
             Fetch(t, robot, 2761);
             PickInto(t, "NECKLACE", "NECKLACE_INV");
             t.SettleUntil("StorageRobot:NEED_BOOK", 100);
             ASSERT_TRUE(t.Shown("StorageRobot:NEED_BOOK"));
             Fetch(t, robot, 8734);
             ASSERT_NE(t.Through("BOOK", "HistoryBook"), nullptr);
             t.SettleUntil("StorageRobot:NEED_ROLL_UP", 100);
             ASSERT_TRUE(t.Shown("StorageRobot:NEED_ROLL_UP"));
             ASSERT_NE(t.Enter("StorageRobot"), nullptr);
             Fetch(t, robot, 8721);
             PickInto(t, "ROLL_UP", "STORAGE_PLAN");
         },
         [](SpyMainSecondGame& t, CRoomBase& room) {
             auto& robot = dynamic_cast<CStorageRobot&>(room);
             EXPECT_FALSE(robot.IsRepaired());
             EXPECT_FALSE(robot.IsBusy());
             EXPECT_TRUE(t.Shown("StorageRobot:NEED_REPAIR"));
             for (int i = 0; i < 4; ++i)
                 EXPECT_EQ(robot.GetDial(i)->GetValue(), 0) << i;
         },
         {"Hall", "RobotDoor"}},
        // The storage console from the Hall's door, its arm working (as the
        // events make it once the necklace is fetched): the ledger's task by
        // the solve button and the ledger picked, then on the next entry the
        // lamp's task the same way.
        {"StorageRobotEx", "StorageRobotEx:OIL_LAMP", {}, {"StorageRobotEx:HAND"},
         [](SpyMainSecondGame& t, CRoomBase& room) {
             room.Cheat();
             t.Settle(5);
             PickInto(t, "LEDGER", "LEDGER");
             ASSERT_NE(t.Enter("Hall"), nullptr);
             CRoomBase* again = t.Through("RobotExDoor", "StorageRobotEx");
             ASSERT_NE(again, nullptr);
             again->Cheat();
         },
         [](SpyMainSecondGame&, CRoomBase& room) {
             auto& console = dynamic_cast<CStorageRobotEx&>(room);
             EXPECT_EQ(console.GetSolves().size(), 2u);
             EXPECT_EQ(console.GetRobotState(), CStorageRobotEx::Ready);
             EXPECT_EQ(console.DialCode(), 0);
         },
         {"Hall", "RobotExDoor"}},
        // The attic's search: its finish opens the map, which the player
        // closes; back in the attic the event carries its chests down.
        {"Attic", "Study:CarvedChest", {}, {},
         [](SpyMainSecondGame& t, CRoomBase& room) {
             room.Cheat();
             t.Settle(30);
             t.CloseMap();
         }},
        // Velora's body from the Hall: a new game starts it unexamined (done
        // only once its words were read and the room left), while the event at
        // every game's start lets the ambulance leave; its step is the dialog
        // flag its closed words show.
        {"VeloraBody", "VeloraBody:SHOW_DIALOG", {}, {}, [](SpyMainSecondGame&, CRoomBase&) {},
         [](SpyMainSecondGame& t, CRoomBase&) {
             EXPECT_FALSE(t.Shown("VeloraBody:FINISHED"));
             EXPECT_TRUE(t.Shown("RestStop:AMBULANCE_DUE"));
         },
         {"Hall", "VeloraBodyDoor"}},
    };

    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    NewGame();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.room);
        EXPECT_FALSE(Won(*this, row)) << "before the first game's win";
        Reach(*this, row);
        if (!Won(*this, row)) {
            ADD_FAILURE() << "the first game's win";
            continue;
        }
        LeaveToMenu();
        if (HasFatalFailure())
            return;
        NewGame();
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(Won(*this, row)) << "the new game starts without the win";
        Reach(*this, row);
        EXPECT_TRUE(Won(*this, row)) << "the second game's win";
    }
}

// What the player meets when a game starts: the loading screen's pages, the
// intro's room, its dialog and buttons once the mouse moves, and its step.
struct IntroLook {
    std::vector<std::string> screens;
    std::string room;
    bool dialog = false, skip = false, next = false;
    float alpha = 0.f;
    size_t step = 0;
    bool operator==(const IntroLook&) const = default;
};

std::ostream& operator<<(std::ostream& out, const IntroLook& look)
{
    for (const std::string& screen : look.screens)
        out << screen << "; ";
    return out << look.room << " dialog " << look.dialog << " skip " << look.skip << " next " << look.next
               << " alpha " << look.alpha << " step " << look.step;
}

// A new game after THE END starts as the first one did: the story's loading
// screen with its comics page, then the intro with its Skip and Next buttons.
TEST_F(SpyMainSecondGame, ANewGameAfterTheEndHasTheFirstGamesIntro)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    const auto start = [this] {
        IntroLook look;
        game->screens.clear();
        game->ContinuePlay(); // the menu's Play
        for (int i = 0; i < 40 && game->GetState() != CSpyMain::StatePlay; ++i)
            Step();
        look.screens = game->screens;
        look.room = CurrentName();
        // The mouse moved over the film for a second.
        for (int i = 0; i < 50; ++i) {
            MoveTo(300 + i * 4, 300);
            Step();
        }
        CDialogIntro& intro = Dialogs().intro;
        look.dialog = intro.IsVisible();
        look.skip = intro.GetSkipButton() && intro.GetSkipButton()->IsVisible(false);
        look.next = intro.GetNextButton() && intro.GetNextButton()->IsVisible(false);
        look.alpha = intro.GetSkipButton() ? intro.GetSkipButton()->GetAlpha(true) : 0.f;
        if (auto* room = dynamic_cast<CIntro*>(Current()))
            look.step = room->GetCurrentStep() ? size_t(room->GetCurrentStep() - room->GetSteps().data()) : 99;
        return look;
    };
    const IntroLook first = start();
    EXPECT_EQ(first.room, "Intro");
    EXPECT_TRUE(first.dialog && first.skip && first.next) << first;
    EXPECT_GT(first.alpha, 0.5f) << first;
    EXPECT_NE(std::find(first.screens.begin(), first.screens.end(), "Page 1.Demo"), first.screens.end()) << first;

    // The intro skipped, the case closed as its last event closes it: THE END.
    Dialogs().intro.SetState(3);
    for (int i = 0; i < 100 && CurrentName() != "Hall"; ++i)
        Step();
    ASSERT_EQ(CurrentName(), "Hall");
    Inv().Leave();
    EXPECT_FALSE(game->NextInvestigation());
    ASSERT_EQ(game->GetState(), CSpyMain::StateFinished);

    const IntroLook second = start();
    EXPECT_EQ(second, first);
}

} // namespace
