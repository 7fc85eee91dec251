// The game in progress: choosing the investigation from the list, loading it
// under the loading screen (the loader's calls recorded), entering it, the
// play again of a loaded investigation, Escape into the in-game menu, and the
// end of the storyline.
#include "game/SpyGame/Main/CSpyMain.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/manager/testing/GameTestSupport.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "game/shell/Profile.h"

#include "platform/input/KeyTable.h"
#include "umbr/resources/CResManager.h"

#include <gtest/gtest.h>

#include <cstring>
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

    // Left for the menu and chosen again: no load, straight in.
    game->GetInvestigation().Leave();
    game->ResetGlobalRooms();
    game->calls.clear();
    game->StartPlay();
    EXPECT_EQ(Walk({CSpyMain::StatePlay}), (std::vector<int>{10, 12}));
    EXPECT_EQ(game->calls, (Strings{"Begin 0 0 0 0", "Finish", "Finish"}));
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
