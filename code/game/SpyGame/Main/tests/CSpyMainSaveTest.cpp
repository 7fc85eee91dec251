// The game in progress over the staged sample, headless: leaving through the
// exit question and closing the window save the game, Play continues it (also
// in a new game object, as after a restart), a finished storyline starts
// afresh, the find-all restart ignores its save, a save that fails at leaving
// keeps the player in the game as it was with a message, a window closed in a
// dialog or during a pick's flight continues into play, and a save that does
// not load is kept aside and the new game starts with a message.
#include "game/SpyGame/Main/CSpyMain.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/dialogs/CDialogMessage.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/StartupLists.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "game/shell/CGameIni.h"
#include "game/shell/Profile.h"

#include "umbr/gui/Server.h"
#include "umbr/gui/Widget.h"
#include "umbr/gui/WidgetEventArgs.h"
#include "umbr/kernel/aCrc32.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aMusicManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

class SpyMainSave : public testkit::game::ManagerTest {
protected:
    std::filesystem::path DataFolder() const override { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }
    bool Staged() const
    {
        return std::filesystem::exists(data / "GameData/_Investigations/_investigations.list") &&
               std::filesystem::exists(data / "GameData/Sounds/closeup_zoomin.ogg");
    }
    void SetUp() override
    {
        ManagerTest::SetUp();
        g_profile.name = "Ann";
    }
    void DropServers() override
    {
        game.reset();
        ManagerTest::DropServers();
    }
    void LoadQueued()
    {
        hub->BeginLoad();
        for (int i = 0; i < 10000 && !hub->IsLoadDone(); ++i)
            hub->LoadStep();
        ASSERT_TRUE(hub->IsLoadDone());
    }
    // The start-up lists, the layouts and a game object at the menu.
    void Boot()
    {
        MakeServers();
        testkit::game::QueueStartupLists(*hub);
        LoadQueued();
        ASSERT_TRUE(gui->Load("gui:index.agui"));
        gui->InitializeWidgets();
        NewGame();
    }
    // A new game object, as a new run of the program makes it.
    void NewGame()
    {
        game.reset();
        game = std::make_unique<CSpyMain>();
        game->Init(nullptr);
        game->CreateGlobalRooms();
        LoadQueued();
        game->InitGlobalRooms();
        game->ResetGlobalRooms();
        ASSERT_EQ(game->GetState(), CSpyMain::StateMenu);
    }
    // Frames until the game is in that state (the queued loads run between).
    void Until(int state)
    {
        for (int i = 0; i < 40 && game->GetState() != state; ++i) {
            if (game->GetState() == CSpyMain::StateWait)
                LoadQueued();
            input->Update();
            game->FrameMove(0.05f);
        }
        ASSERT_EQ(game->GetState(), state);
    }
    void Press(const char* window, const char* button)
    {
        GUI::Widget* widget = gui->GetRoot()->FindChild(window, true)->FindChild(button, true);
        GUI::WidgetEventArgs args(widget);
        widget->LaunchEvent("Click", args);
    }
    // The exit question answered yes from play.
    void LeaveThroughTheMenu()
    {
        game->GetInvestigation().Pause();
        game->FrameMove(0.05f);
        ASSERT_EQ(game->GetState(), CSpyMain::StateInGameMenu);
        game->FrameMove(0.05f); // the menu shows
        Press("InGameMenu", "exit");
        Until(CSpyMain::StateExitQuestion);
        game->FrameMove(0.05f);
        Press("ConfirmSaveExit", "btn_yes");
        game->FrameMove(0.05f);
    }
    std::string Current()
    {
        CRoomBase* room = game->GetInvestigation().GetCurrentRoom();
        return room ? room->GetName() : "-";
    }
    std::filesystem::path File(const std::string& name) { return aFileServer::translate(name).path; }
    // Play continued to the Study, the key in Mira's hands.
    void PlayToTheStudy()
    {
        game->ContinuePlay();
        Until(CSpyMain::StatePlay);
        ASSERT_TRUE(game->GetInvestigation().JumpToRoom("Study", false, false));
        CSpyItem* key = game->GetRooms().GetItem("Attic", "Key");
        ASSERT_NE(key, nullptr) << log.Text();
        game->GetPersonages().GetCurrentPersonage()->GetInventory().AddItem(key);
        key->SetPicked(true);
        for (int i = 0; i < 3; ++i)
            game->FrameMove(0.05f);
        ASSERT_EQ(Current(), "Study");
    }
    // Frames until the investigation is in that play state.
    void UntilPlay(int32_t state)
    {
        for (int i = 0; i < 400 && game->GetInvestigation().GetState() != state; ++i) {
            input->Update();
            game->FrameMove(0.05f);
        }
        ASSERT_EQ(game->GetInvestigation().GetState(), state);
    }
    bool HoldsTheKey()
    {
        CPersonage* mira = game->GetPersonages().GetCurrentPersonage();
        return mira && !mira->GetInventory().GetItems().empty();
    }

    std::unique_ptr<CSpyMain> game;
};

} // namespace

TEST_F(SpyMainSave, LeavingSavesAndPlayContinuesInTheSameAndInANewRun)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    PlayToTheStudy();
    LeaveThroughTheMenu();
    ASSERT_EQ(game->GetState(), CSpyMain::StateMenu);
    EXPECT_TRUE(std::filesystem::exists(File(g_profile.GetSaveGameFileName())));
    EXPECT_TRUE(std::filesystem::exists(File(g_profile.GetLastSaveImageFileName())));

    // The same run: the investigation is still loaded, so 8 goes to 10.
    log.Clear();
    game->ContinuePlay();
    EXPECT_EQ(game->GetStartMode(), CSpyMain::StartContinue);
    EXPECT_FALSE(game->IsStorylinePage());
    Until(CSpyMain::StatePlay);
    EXPECT_TRUE(log.HasLine("CSpyMain. State 8 -> 10")) << log.Text();
    EXPECT_FALSE(log.HasLine("CSpyMain. State 8 -> 2"));
    EXPECT_EQ(Current(), "Study");
    EXPECT_TRUE(HoldsTheKey());

    // A new run continues too, with the picture behind the loading screen.
    game->GetInvestigation().Pause();
    game->FrameMove(0.05f);
    NewGame();
    game->ContinuePlay();
    EXPECT_EQ(game->GetState(), CSpyMain::StateChosen);
    Until(CSpyMain::StatePlay);
    EXPECT_EQ(Current(), "Study");
    EXPECT_TRUE(HoldsTheKey());
    EXPECT_TRUE(game->GetRooms().GetItem("Attic", "Key")->IsPicked());
}

TEST_F(SpyMainSave, ClosingTheWindowDuringPlaySavesTheGame)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    enum Moment { InPlay, MenuOpen, KeyFlying };
    struct Case {
        const char* name;
        Moment moment;
        const char* room;
    };
    for (const Case& c : {Case{"in play", InPlay, "Study"}, Case{"with the in-game menu open", MenuOpen, "Study"},
                          Case{"while the picked key flies to the inventory", KeyFlying, "Attic"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File(g_profile.GetSaveGameFileName()));
        Boot();
        if (c.moment == KeyFlying) {
            game->ContinuePlay();
            Until(CSpyMain::StatePlay);
            ASSERT_TRUE(game->GetInvestigation().JumpToRoom("Attic", false, false));
            for (int i = 0; i < 3; ++i)
                game->FrameMove(0.05f);
            CRoomBase* attic = game->GetInvestigation().GetCurrentRoom();
            ASSERT_TRUE(attic->PickItem(attic->FindItem("Key"), true, 300.f, 300.f));
            game->FrameMove(0.05f);
            ASSERT_FALSE(attic->GetFlyList().empty());
            ASSERT_FALSE(HoldsTheKey());
        } else {
            PlayToTheStudy();
        }
        if (c.moment == MenuOpen) {
            game->GetInvestigation().Pause();
            game->FrameMove(0.05f);
            ASSERT_EQ(game->GetState(), CSpyMain::StateInGameMenu);
        }
        game->WindowProc(plat::events::Msg::Close, 0, 0);
        ASSERT_TRUE(std::filesystem::exists(File(g_profile.GetSaveGameFileName())));
        NewGame();
        game->ContinuePlay();
        Until(CSpyMain::StatePlay);
        EXPECT_EQ(Current(), c.room);
        EXPECT_TRUE(HoldsTheKey());
        DropServers();
    }
}

TEST_F(SpyMainSave, AFinishedStorylineAndARestartedFindAllGameStartFresh)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    PlayToTheStudy();
    EXPECT_FALSE(game->NextInvestigation()) << "the sample's only investigation ends the storyline";
    EXPECT_EQ(game->GetChosenInvestigation(), "EndGame");
    EXPECT_FALSE(std::filesystem::exists(File(g_profile.GetLastSaveImageFileName())));

    log.Clear();
    game->ContinuePlay();
    EXPECT_EQ(game->GetStartMode(), CSpyMain::StartNew);
    EXPECT_TRUE(game->IsStorylinePage());
    EXPECT_EQ(game->GetChosenInvestigation(), "1.Demo");
    EXPECT_FALSE(log.HasFragment("not found")) << log.Text();

    NewGame();
    g_profile.findAllMode = true;
    g_profile.findAllCompleted = true;
    game->ContinuePlayFindAll(true);
    EXPECT_FALSE(g_profile.findAllCompleted);
    EXPECT_EQ(game->GetChosenInvestigation(), "FindAll");
    EXPECT_EQ(game->GetStartMode(), CSpyMain::StartNew);
    g_profile.findAllMode = false;
}

TEST_F(SpyMainSave, AFailedSaveAtLeavingKeepsThePlayerInTheGame)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    enum Opened { Nothing, Journal, Map };
    const struct {
        const char* name;
        Opened opened;
        const char* room;
        int32_t resumed;
    } cases[] = {
        {"in the Study", Nothing, "Study", CInvestigation::StatePlaying},
        {"with the journal open", Journal, "Journal", CInvestigation::StateJournal},
        {"with the map open", Map, "GlobalMap", CInvestigation::StateMap},
    };
    g_profile.showTips = false; // no tip between play and the menu
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        PlayToTheStudy();
        // A file where the saved-games folder should be.
        const std::filesystem::path folder = File("userprof:Saved Games/Lumvane Test");
        std::filesystem::remove_all(folder);
        CInvestigation& inv = game->GetInvestigation();
        if (c.opened == Journal)
            inv.OpenJournal();
        else if (c.opened == Map)
            inv.OpenGlobalMap();
        game->FrameMove(0.05f);
        ASSERT_EQ(Current(), c.room);
        std::filesystem::create_directories(folder.parent_path());
        { std::ofstream(folder) << "x"; }
        log.Clear();
        LeaveThroughTheMenu();
        EXPECT_EQ(game->GetState(), CSpyMain::StateInGameMenu);
        EXPECT_TRUE(log.HasFragment("Error saving game: ")) << log.Text();
        EXPECT_TRUE(game->GetDialogs().message.IsVisible());
        EXPECT_FALSE(game->GetDialogs().confirmSaveExit.IsVisible());
        // Nothing changed: still paused under the menu, where it was.
        game->GetDialogs().inGameMenu.Show(); // its exit answer gone, as drawing it does
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(inv.GetState(), CInvestigation::StatePaused);
            EXPECT_EQ(inv.GetSavedState(), c.resumed);
            EXPECT_EQ(Current(), c.room) << "the investigation was not left";
            game->FrameMove(0.05f);
        }
        EXPECT_FALSE(game->GetDialogs().panel.interactive) << "the panel stays off under the menu";
        EXPECT_EQ(inv.GetRoomStack().empty(), c.opened == Nothing);
        // Resume goes back into play where the player was.
        ASSERT_EQ(game->GetState(), CSpyMain::StateInGameMenu);
        Press("InGameMenu", "resume");
        game->FrameMove(0.05f);
        EXPECT_EQ(game->GetState(), CSpyMain::StatePlay);
        EXPECT_EQ(inv.GetState(), c.resumed);
        EXPECT_EQ(Current(), c.room);
        std::filesystem::remove(folder);
        DropServers();
    }
}

// A window closed while a dialog waits for its answer, or while a picked item
// flies to the inventory: Continue comes back into play in the room, nothing
// picked lost, and play goes on.
TEST_F(SpyMainSave, AGameClosedInADialogOrAFlightContinuesIntoPlayWithNothingLost)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    g_profile.showTips = false;
    struct Case {
        const char* name;
        const char* room;                 // entered in play
        std::function<void()> before;     // up to the close
        const char* continued;            // the room continued in
        std::function<void()> after;      // once continued
    };
    // The Attic's key picked: it flies, then its pick-item dialog waits.
    const auto holdsTheKey = [this] {
        EXPECT_TRUE(HoldsTheKey());
        EXPECT_TRUE(game->GetRooms().GetItem("Attic", "Key")->IsPicked());
    };
    // The Hall's hairpin picked: it flies to the inventory.
    const auto pickTheHairpin = [this] {
        CRoomBase* hall = game->GetInvestigation().GetCurrentRoom();
        CSpyItem* pin = hall->FindItem("Hairpin");
        ASSERT_NE(pin, nullptr);
        ASSERT_TRUE(hall->PickItem(pin, true, 300.f, 300.f));
        game->FrameMove(0.05f);
        ASSERT_FALSE(hall->GetFlyList().empty());
    };
    const auto holdsTheHairpin = [this] {
        CSpyItem* pin = game->GetRooms().GetItem("Hall", "Hairpin");
        EXPECT_TRUE(pin->IsPicked());
        EXPECT_FALSE(pin->IsVisible());
        CPersonage* mira = game->GetPersonages().GetCurrentPersonage();
        ASSERT_NE(mira, nullptr);
        // The inventory holds the hairpin's inventory item, named by its Item.
        const auto& items = mira->GetInventory().GetItems();
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const CSpyItem* i) { return i->GetName() == "PIN"; }))
            << "the hairpin in the inventory";
    };
    const Case cases[] = {
        {"the key's pick-item dialog open", "Attic",
         [this] {
             CRoomBase* attic = game->GetInvestigation().GetCurrentRoom();
             ASSERT_TRUE(attic->PickItem(attic->FindItem("Key"), true, 300.f, 300.f));
             UntilPlay(CInvestigation::StatePickItem);
             EXPECT_FALSE(HoldsTheKey());
         },
         "Attic", holdsTheKey},
        {"the hairpin in flight", "Hall", pickTheHairpin, "Hall", holdsTheHairpin},
        {"the hairpin in flight and the Study's door taken", "Hall",
         [&] {
             pickTheHairpin();
             ASSERT_TRUE(game->GetInvestigation().JumpToRoom("Study", false, false));
         },
         "Study", holdsTheHairpin},
        {"the fourth chapter square's last talk", "TownSquareInv4",
         [this] {
             CPersonage* mira = game->GetPersonages().GetCurrentPersonage();
             ASSERT_NE(mira, nullptr);
             game->GetRooms().GetItem("TownSquareInv4", "EVIDENCE_IN")->SetVisible(true); // the case's evidence in
             if (mira->SetFocusedItem("#M_LEGS_TOBIN_SAW"))
                 mira->OnClickAtFocusedItem(mira->GetFocusedItem());
             UntilPlay(CInvestigation::StateConversation);
         },
         "TownSquareInv4",
         [this] { EXPECT_TRUE(game->GetRooms().GetItem("TownSquareInv4", "FINAL_DLG")->IsVisible()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File(g_profile.GetSaveGameFileName()));
        Boot();
        game->ContinuePlay();
        Until(CSpyMain::StatePlay);
        ASSERT_TRUE(game->GetInvestigation().JumpToRoom(c.room, false, false));
        UntilPlay(CInvestigation::StatePlaying);
        c.before();
        game->WindowProc(plat::events::Msg::Close, 0, 0);
        ASSERT_TRUE(std::filesystem::exists(File(g_profile.GetSaveGameFileName())));

        NewGame();
        game->ContinuePlay();
        Until(CSpyMain::StatePlay);
        EXPECT_EQ(Current(), c.continued);
        for (int i = 0; i < 5; ++i)
            game->FrameMove(0.05f);
        EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::StatePlaying);
        c.after();
        DropServers();
    }
}

TEST_F(SpyMainSave, ASaveThatDoesNotLoadIsKeptAsideAndTheNewGameSaysSo)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    struct Case {
        const char* name;
        bool renameBlock; // else a flipped byte
        const char* logged;
    };
    for (const Case& c : {Case{"a flipped byte", false, "Failed load the save-file: "},
                          Case{"a block of another build", true,
                               "Save-file does not approach for this version, investigation restart."}}) {
        SCOPED_TRACE(c.name);
        Boot();
        PlayToTheStudy();
        LeaveThroughTheMenu();
        const std::filesystem::path path = File(g_profile.GetSaveGameFileName());
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (c.renameBlock) {
            const size_t at = bytes.find("Investigation : 1.Demo");
            ASSERT_NE(at, std::string::npos);
            bytes[at + 21] = 'X';
            const size_t body = bytes.size() - 4;
            const uint32_t crc = aCrc32::Of(reinterpret_cast<const uint8_t*>(bytes.data()), body);
            for (size_t i = 0; i < 4; ++i)
                bytes[body + i] = char((crc >> (8 * i)) & 0xFF);
        } else {
            bytes[bytes.size() / 2] ^= 0x08;
        }
        { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }

        NewGame();
        log.Clear();
        game->ContinuePlay();
        // Told over the loading screen, before the new game starts; the new
        // game waits for the message to go.
        CDialogMessage& message = game->GetDialogs().message;
        for (int i = 0; i < 40 && !message.IsVisible(); ++i) {
            if (game->GetState() == CSpyMain::StateWait)
                LoadQueued();
            input->Update();
            game->FrameMove(0.05f);
        }
        EXPECT_TRUE(message.IsVisible());
        EXPECT_EQ(message.GetTextId(), "SAVE_UNREADABLE");
        EXPECT_NE(game->GetState(), CSpyMain::StatePlay);
        message.Hide();
        Until(CSpyMain::StatePlay);
        EXPECT_TRUE(log.HasFragment(c.logged)) << log.Text();
        EXPECT_EQ(game->GetStartMode(), CSpyMain::StartNew);
        EXPECT_FALSE(HoldsTheKey()) << "a new game";
        EXPECT_FALSE(log.HasFragment("aLocaleServer. String")) << log.Text();
        const std::string bad = path.string() + ".bad";
        std::string kept;
        {
            std::ifstream in(bad, std::ios::binary);
            kept.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        EXPECT_EQ(kept, bytes);
        EXPECT_FALSE(std::filesystem::exists(path));

        // The new game's save leaves the damaged file where it is; a next
        // new game says nothing.
        LeaveThroughTheMenu();
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_TRUE(std::filesystem::exists(bad));
        std::filesystem::remove(bad);
        DropServers();
    }
}
