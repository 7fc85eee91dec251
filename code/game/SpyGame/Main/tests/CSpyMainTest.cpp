// The game in progress: choosing the investigation from the list, loading it
// under the loading screen (the loader's calls recorded), entering it, the
// play again of a loaded investigation, Escape into the in-game menu, the end
// of the storyline, a case that cannot be created sending the game manager
// back to its menu; on the staged demo the in-game menu and the exit question.
#include "game/SpyGame/Main/CSpyMain.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/manager/CGameManager.h"
#include "game/manager/testing/GameTestSupport.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "game/manager/testing/TestLayouts.h"
#include "game/shell/Profile.h"

#include "platform/input/KeyTable.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/gui/Server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using testkit::game::HasLine;

// Records the loader's calls; an update works the hub's load off at once.
class RecordingSpyMain : public CSpyMain {
public:
    Strings calls;

protected:
    void LoaderBegin(int32_t type, bool threaded, bool logo, bool mainPicture) override
    {
        calls.push_back("Begin " + std::to_string(type) + " " + std::to_string(threaded) + " " +
                        std::to_string(logo) + " " + std::to_string(mainPicture));
    }
    void LoaderShowComicsPage(const std::string& name, float holdTime, float fadeInTime) override
    {
        calls.push_back("Page " + name + " " + std::to_string(int(holdTime * 10)) + " " +
                        std::to_string(int(fadeInTime * 10)));
    }
    void LoaderStart(bool plain, bool keepMainPicture) override
    {
        calls.push_back("Start " + std::to_string(plain) + " " + std::to_string(keepMainPicture));
    }
    uint32_t LoaderUpdate(float) override
    {
        calls.push_back("Update");
        if (CResManager* hub = CResManager::getSingleton()) {
            hub->BeginLoad();
            for (int i = 0; i < 10000 && !hub->IsLoadDone(); ++i)
                hub->LoadStep();
        }
        return 6;
    }
    void LoaderFinish() override { calls.push_back("Finish"); }
};

constexpr const char* CaseSettings = "[Main]\nStartRoom = Hall\n[LoadingScreen]\nTimerDisplay = 2\nStartDisplay = 0.5\n"
                                     "[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n";

class SpyMain : public testkit::game::ManagerTest {
protected:
    std::unique_ptr<RecordingSpyMain> game;

    void SetUp() override
    {
        ManagerTest::SetUp();
        g_profile.findAllMode = false;
        g_profile.epilogueMode = false;
        WriteData("GameData/_Locations/Rooms/Hall/room.ini", "[Room]\nClass = RoomBase\nRoomSize = 1024 630\n");
        WriteData("GameData/_Locations/Rooms/Hall/items.ini", "");
        WriteCase(CaseSettings);
    }
    void DropServers() override
    {
        game.reset();
        ManagerTest::DropServers();
    }
    void WriteCase(const std::string& settings, const std::string& list = "Case\n")
    {
        WriteData("GameData/_Investigations/_investigations.list", list);
        WriteData("GameData/_Investigations/Case/_investigation.ini", settings);
        WriteData("GameData/_Investigations/Case/_rooms.list", "Hall\n");
    }
    // At the menu, as the frame state machine leaves it.
    void Make()
    {
        MakeServers();
        game = std::make_unique<RecordingSpyMain>();
        game->Init(nullptr);
        game->CreateGlobalRooms();
        hub->BeginLoad();
        for (int i = 0; i < 10000 && !hub->IsLoadDone(); ++i)
            hub->LoadStep();
        game->InitGlobalRooms();
        game->ResetGlobalRooms();
        ASSERT_EQ(game->GetState(), CSpyMain::StateMenu);
    }
    // The states the frames pass through until one of the states is reached.
    std::vector<int> Walk(std::initializer_list<int> until)
    {
        std::vector<int> states;
        for (int i = 0; i < 20; ++i) {
            input->Update();
            states.push_back(game->FrameMove(0.02f));
            for (int s : until)
                if (s == states.back())
                    return states;
        }
        return states;
    }
};

} // namespace

TEST_F(SpyMain, PlayLoadsTheCaseUnderItsStorylinePageAndEntersIt)
{
    Make();
    game->ContinuePlay();
    EXPECT_EQ(game->GetState(), CSpyMain::StateChosen);
    EXPECT_EQ(game->GetChosenInvestigation(), "Case");
    EXPECT_EQ(Walk({CSpyMain::StatePlay}), (std::vector<int>{2, 9, 10, 12}));
    EXPECT_EQ(game->calls, (Strings{"Begin 1 1 0 1", "Page Case 20 5", "Start 0 0", "Update", "Finish", "Finish"}));
    EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::StatePlaying);
    ASSERT_NE(game->GetInvestigation().GetCurrentRoom(), nullptr);
    EXPECT_EQ(game->GetInvestigation().GetCurrentRoom()->GetName(), "Hall");
    for (const char* line : {"CSpyMain. State 6 -> 8", "CSpyMain. State 8 -> 2", "CSpyMain. State 9 -> 10",
                             "CSpyMain. State 10 -> 12"})
        EXPECT_TRUE(HasLine(Log(), line)) << line;

    // Left for the menu and a new game chosen: nothing loaded again, but the
    // story's page shows as the first time.
    game->GetInvestigation().Leave();
    game->ResetGlobalRooms();
    game->calls.clear();
    game->StartPlay();
    EXPECT_EQ(Walk({CSpyMain::StatePlay}), (std::vector<int>{9, 10, 12}));
    EXPECT_EQ(game->calls, (Strings{"Begin 1 1 0 1", "Page Case 20 5", "Start 0 0", "Update", "Finish", "Finish"}));
    EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::StatePlaying);
}

TEST_F(SpyMain, EscapePausesOnlyWhenTheInvestigationAllows)
{
    Make();
    game->StartPlay();
    Walk({CSpyMain::StatePlay});
    CRoomBase* hall = game->GetInvestigation().GetCurrentRoom();
    ASSERT_NE(hall, nullptr);

    auto escape = [this] {
        plat::input::inject::KeyDown(plat::input::key::Escape);
        input->Update();
        const int state = game->FrameMove(0.02f);
        plat::input::inject::KeyUp(plat::input::key::Escape);
        input->Update();
        return state;
    };
    // No room to pause in: Escape is ignored.
    game->GetInvestigation().SetCurrentRoom(nullptr);
    EXPECT_EQ(escape(), CSpyMain::StatePlay);
    game->GetInvestigation().SetCurrentRoom(hall);

    EXPECT_EQ(escape(), CSpyMain::StateInGameMenu);
    EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::StatePaused);
    game->FrameMove(0.02f);
    EXPECT_EQ(game->GetState(), CSpyMain::StateInGameMenu);

    // Escape again in the menu: back to play.
    EXPECT_EQ(escape(), CSpyMain::StatePlay);
    EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::StatePlaying);
}

TEST_F(SpyMain, SelectInvestigationStopsAtTheSpecialLinesAndTheEnd)
{
    struct Case {
        const char* list;
        int count;
        bool found;
        const char* line; // the current line afterwards
    } cases[] = {
        {"1.A\n2.B\nFindAll\n", 0, true, "1.A"},
        {"1.A\n2.B\nFindAll\n", 1, true, "2.B"},
        {"1.A\n2.B\nFindAll\n", 2, false, "1.A"},
        {"1.A\n9.Investigation\n", 1, false, "1.A"},
        {"1.A\n2.B\n", 2, false, "1.A"},
        {"", 0, true, ""},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + std::to_string(c.count));
        game->GetInvestigations().SetText(c.list, std::strlen(c.list));
        EXPECT_EQ(game->SelectInvestigation(c.count), c.found);
        EXPECT_EQ(game->GetInvestigations().GetCurrent(), c.line);
    }
}

TEST_F(SpyMain, AnEmptyListStaysAtTheMenuAndTheLastCaseEndsTheStoryline)
{
    Make();
    game->GetInvestigations().SetText("", 0);
    game->StartPlay();
    EXPECT_EQ(game->GetState(), CSpyMain::StateMenu);

    const char* list = "Case\nFindAll\n";
    game->GetInvestigations().SetText(list, std::strlen(list));
    game->StartPlay();
    Walk({CSpyMain::StatePlay});
    EXPECT_FALSE(game->NextInvestigation());
    EXPECT_EQ(game->GetChosenInvestigation(), "EndGame");
    EXPECT_EQ(game->GetState(), CSpyMain::StateFinished);
}

// A case whose personages cannot be made is not entered: Play through the
// game manager comes back to its menu, with no one playing.
TEST_F(SpyMain, ACaseWithoutPersonagesLeadsTheGameManagerBackToItsMenu)
{
    WriteData("GameData/Language/English/GUI/index.agui", testkit::game::MenuLayout);
    WriteCase("[Main]\nStartRoom = Hall\n");
    MakeServers();
    ASSERT_TRUE(profiles->ShowDialog(true));
    ASSERT_TRUE(profiles->ConfirmNewProfile(u"Ann"));
    auto made = std::make_unique<CSpyMain>();
    CSpyMain& spy = *made;
    CGameManager::Pieces pieces;
    pieces.game = std::move(made);
    auto manager = std::make_unique<CGameManager>(std::move(pieces));
    manager->StartSplash(*profiles);
    const auto runTo = [&](int state) {
        for (int i = 0; i < 400 && manager->GetState() != state; ++i)
            Frame([&] { manager->Update(0.02f); }, [&] { manager->Render(); });
        return manager->GetState() == state;
    };
    ASSERT_TRUE(runTo(CGameManager::StateMenu)) << log.Text();
    manager->GetMenus().mainMenu.SetState(4); // Play
    input->Update();
    manager->Update(0.02f);
    ASSERT_EQ(manager->GetState(), CGameManager::StatePlay);
    EXPECT_TRUE(runTo(CGameManager::StateMenu)) << log.Text();
    EXPECT_TRUE(log.HasFragment("!personages.empty()")) << log.Text();
    EXPECT_TRUE(log.HasLine("CSpyMain::FrameMove(). The investigation 'Case' could not be created"));
    EXPECT_EQ(spy.GetState(), CSpyMain::StateMenu);
    EXPECT_LT(spy.GetInvestigation().GetState(), CInvestigation::StateCreated);
    EXPECT_EQ(spy.GetInvestigation().GetCurrentRoom(), nullptr);
    EXPECT_EQ(spy.GetPersonages().GetCurrentPersonage(), nullptr);
    manager.reset();
}

// A find-all game saved while a location was to be loaded: continued, the
// loader shows the saved game's picture in place of its own main picture;
// without that picture it shows its own.
TEST_F(SpyMain, AFindAllLocationLoadsUnderTheSavedGamesPicture)
{
    g_profile.name = "Ann";
    WriteData("GameData/_Investigations/_investigations.list", "FindAll\n");
    WriteData("GameData/_Investigations/FindAll/_investigation.ini", CaseSettings);
    WriteData("GameData/_Investigations/FindAll/_rooms.list", "Hall\n");
    Make();
    g_profile.findAllMode = true;
    game->ContinuePlayFindAll(true);
    Walk({CSpyMain::StatePlay});
    ASSERT_EQ(game->GetState(), CSpyMain::StatePlay);
    CInvestigation& inv = game->GetInvestigation();
    inv.SetLocationToLoad("Hall");
    inv.SetCurrentRoom(nullptr); // saved before the location came in
    ASSERT_TRUE(game->Save());
    game->SaveThumbnail();
    const std::filesystem::path picture = aFileServer::translate(g_profile.GetLastSaveImageFileName()).path;
    ASSERT_TRUE(std::filesystem::exists(picture));

    for (bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture);
        if (!withPicture)
            std::filesystem::remove(picture);
        game.reset(); // its dialogs' singletons go first
        game = std::make_unique<RecordingSpyMain>();
        game->Init(nullptr);
        game->CreateGlobalRooms();
        game->InitGlobalRooms();
        game->ResetGlobalRooms();
        game->ContinuePlayFindAll(false);
        ASSERT_EQ(game->GetStartMode(), CSpyMain::StartContinue);
        for (int i = 0; i < 20 && game->GetInvestigation().GetState() != CInvestigation::StateLoadLocation; ++i) {
            input->Update();
            game->FrameMove(0.02f);
        }
        ASSERT_EQ(game->GetInvestigation().GetState(), CInvestigation::StateLoadLocation);
        game->calls.clear();
        game->FrameMove(0.02f);
        const std::string flag = withPicture ? "0" : "1";
        EXPECT_EQ(game->calls, (Strings{"Begin 0 0 0 " + flag, "Start 1 " + flag}));
    }
    g_profile.findAllMode = false;
}

namespace {

// The demo on the staged game folder with the game's layouts.
class DemoSpyMain : public SpyMain {
protected:
    std::filesystem::path DataFolder() const override { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }
    bool Staged() const { return std::filesystem::exists(data / "GameData/_Investigations/1.Demo/_investigation.ini"); }
    void SetUp() override { testkit::game::ManagerTest::SetUp(); }
    void Boot()
    {
        g_profile.showTips = false;
        MakeServers();
        hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
        hub->GetImageManager()->AddListToTask("images:_images.list", "", "");
        hub->GetImageManager()->AddListToTask("images:GamePanel/_images.list", "GamePanel", "");
        hub->GetImageManager()->AddListToTask("images:InGame/_images.list", "", "");
        hub->BeginLoad();
        for (int i = 0; i < 10000 && !hub->IsLoadDone(); ++i)
            hub->LoadStep();
        ASSERT_TRUE(gui->Load("gui:index.agui"));
        gui->InitializeWidgets();
        game = std::make_unique<RecordingSpyMain>();
        game->Init(nullptr);
        game->CreateGlobalRooms();
        game->InitGlobalRooms();
        game->ResetGlobalRooms();
        game->StartPlay();
        Walk({CSpyMain::StatePlay});
        ASSERT_EQ(game->GetState(), CSpyMain::StatePlay);
        // The demo opens with its intro (no pause there): skipped, on to the Hall.
        game->GetDialogs().intro.SetState(3);
        for (int i = 0; i < 50 && game->GetInvestigation().GetCurrentRoom() &&
                        game->GetInvestigation().GetCurrentRoom()->GetName() != "Hall";
             ++i)
            Step();
    }
    void Step()
    {
        gui->Update(0.02f);
        game->FrameMove(0.02f);
    }
    void Draw()
    {
        Render([this] {
            game->Render();
            gui->Render();
        });
    }
    int ClickAt(int x, int y)
    {
        Click(x, y, [this] { Step(); }, [this] { Draw(); });
        Draw();
        return game->GetState();
    }
};

} // namespace

TEST_F(DemoSpyMain, InGameMenuAndTheExitQuestion)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    plat::input::inject::KeyDown(plat::input::key::Escape);
    input->Update();
    EXPECT_EQ(game->FrameMove(0.02f), CSpyMain::StateInGameMenu);
    plat::input::inject::KeyUp(plat::input::key::Escape);
    input->Update();
    Step();
    Draw();

    // Help: the how-to-play picture until the button is released.
    EXPECT_EQ(ClickAt(512, 429), CSpyMain::StateHowToPlay);
    EXPECT_EQ(ClickAt(512, 429), CSpyMain::StateInGameMenu);
    // Options: none in this set-up, so straight back.
    EXPECT_EQ(ClickAt(512, 373), CSpyMain::StateOptions);
    Step();
    EXPECT_TRUE(HasLine(Log(), "CSpyMain. State 13 -> 14"));
    EXPECT_EQ(game->GetState(), CSpyMain::StateInGameMenu);
    // Exit, No: the menu again; Exit, Yes: the main menu with the case left.
    EXPECT_EQ(ClickAt(512, 485), CSpyMain::StateExitQuestion);
    EXPECT_EQ(ClickAt(622, 442), CSpyMain::StateInGameMenu);
    EXPECT_EQ(ClickAt(512, 485), CSpyMain::StateExitQuestion);
    EXPECT_EQ(ClickAt(402, 442), CSpyMain::StateMenu);
    EXPECT_EQ(game->GetInvestigation().GetState(), CInvestigation::StateCreated);
    EXPECT_FALSE(game->GetDialogs().confirmSaveExit.IsVisible());
    // Leaving went through the real save (its cases have tests of their own).
    EXPECT_FALSE(HasLine(Log(), "CSpyMain::Save(). The piece is not built yet"));
}
