#include "game/app/CInputScript.h"
#include "game/app/cMain.h"
#include "game/manager/testing/GameTestSupport.h"
#include "platform/window/Events.h"
#include "umbr/kernel/aInputServer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

using namespace testkit::game;

namespace {
class CInputScriptTest : public ::testing::Test {
protected:
    testkit::LogFolder folder{"vorn_script_"};
    testkit::LogCapture& log = folder.log;
    const std::filesystem::path dir = folder.dir.Dir();
    void SetUp() override
    {
        plat::events::Reset();
    }
    void TearDown() override
    {
        plat::events::Reset();
    }
    aInputServer* input = nullptr;
    // The game's input server, kept in `input`.
    void GiveInput(cMain& app)
    {
        auto server = std::make_unique<aInputServer>();
        input = server.get();
        app.SetInputServer(std::move(server));
    }
    // The key is down after the input server samples this frame's input.
    bool KeyDown(int key)
    {
        input->Update();
        return input->IsKeyDown(key);
    }
    bool CloseQueued()
    {
        plat::events::Message message;
        while (plat::events::PeekMessage(message))
            if (message.msg == plat::events::Msg::Close)
                return true;
        return false;
    }
};
} // namespace

TEST_F(CInputScriptTest, KeysArePressedAndReleasedOverFrames)
{
    cMain app;
    auto server = std::make_unique<aInputServer>();
    input = server.get();
    app.SetInputServer(std::move(server));
    CInputScript script({"# a comment", "", "type aB", "key 28"});
    script.Step(app); // a down
    EXPECT_TRUE(KeyDown(30));
    script.Step(app); // a up
    EXPECT_FALSE(KeyDown(30));
    script.Step(app); // shift and b down
    EXPECT_TRUE(KeyDown(48));
    EXPECT_TRUE(input->IsKeyDown(42));
    script.Step(app);
    EXPECT_FALSE(KeyDown(48));
    EXPECT_FALSE(input->IsKeyDown(42));
    script.Step(app);
    EXPECT_TRUE(KeyDown(28));
    script.Step(app);
    EXPECT_FALSE(KeyDown(28));
    EXPECT_TRUE(script.IsFinished());
    EXPECT_FALSE(CloseQueued());
}

// Quick clicks press the button every second frame at the one point.
TEST_F(CInputScriptTest, QuickClicksPressEverySecondFrame)
{
    cMain app;
    GiveInput(app);
    CInputScript script({"clicks 40 50 3"});
    script.Step(app); // the move
    input->Update();
    EXPECT_FALSE(input->IsMouseButtonDown(0));
    std::string pattern;
    for (int i = 0; i < 6; ++i) {
        script.Step(app);
        input->Update();
        pattern += input->IsMouseButtonDown(0) ? 'D' : 'u';
    }
    EXPECT_EQ(pattern, "DuDuDu");
    EXPECT_TRUE(script.IsFinished());
}

// A jump click moves and presses in the one frame, and releases in the next.
TEST_F(CInputScriptTest, AJumpClickPressesInTheFrameOfTheMove)
{
    cMain app;
    GiveInput(app);
    CInputScript script({"move 10 10", "jump_click 300 200"});
    script.Step(app);
    input->Update();
    script.Step(app);
    input->Update();
    int x = 0, y = 0;
    input->GetMousePos(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(300, 200));
    EXPECT_EQ(input->GetMouseButtonState(0), aInputServer::Pressed);
    script.Step(app);
    input->Update();
    EXPECT_FALSE(input->IsMouseButtonDown(0));
    EXPECT_TRUE(script.IsFinished());
}

// A drag of no moves presses, moves and releases in one frame: the game sees
// the press at the first point, then the release at the second.
TEST_F(CInputScriptTest, ADragOfNoMovesFallsInOneFrame)
{
    cMain app;
    GiveInput(app);
    CInputScript script({"drag 10 20 300 200 0"});
    script.Step(app); // to the first point
    input->Update();
    std::vector<std::tuple<int, int, int>> seen;
    for (int i = 0; i < 2; ++i) {
        script.Step(app);
        input->Update();
        int x = 0, y = 0;
        input->GetMousePos(x, y);
        seen.emplace_back(x, y, input->GetMouseButtonState(0));
    }
    EXPECT_EQ(seen, (std::vector<std::tuple<int, int, int>>{{10, 20, aInputServer::Pressed},
                                                            {300, 200, aInputServer::Released}}));
    EXPECT_TRUE(script.IsFinished());
}

// A circle holds the button from the press at the centre to the release, the
// pointer going round counter-clockwise (y grows downwards).
TEST_F(CInputScriptTest, ACircleHoldsTheButtonRoundTheCentre)
{
    cMain app;
    GiveInput(app);
    CInputScript script({"circle 200 200 50 1"});
    script.Step(app); // to the centre
    script.Step(app); // pressed
    input->Update();
    EXPECT_TRUE(input->IsMouseButtonDown(0));
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 17; ++i) {
        script.Step(app);
        input->Update();
        EXPECT_TRUE(input->IsMouseButtonDown(0)) << i;
        int x = 0, y = 0;
        input->GetMousePos(x, y);
        points.emplace_back(x, y);
        EXPECT_NEAR(std::hypot(x - 200, y - 200), 50.0, 1.5) << i;
    }
    EXPECT_LT(points[4].second, 200); // a quarter turn on: above the centre
    EXPECT_LT(points[8].first, 200);  // half a turn: left of it
    script.Step(app);
    input->Update();
    EXPECT_FALSE(input->IsMouseButtonDown(0));
    EXPECT_TRUE(script.IsFinished());
}

TEST_F(CInputScriptTest, UnknownCommandsAndEndlessWaitsCloseTheWindow)
{
    cMain app; // without a game manager the state never comes
    struct Case {
        std::vector<std::string> lines;
        int frames;
        std::string line;
    };
    const std::vector<Case> cases = {
        {{"jump 3"}, 1, "Input script: line 1: unknown command \"jump\""},
        {{"move 10"}, 1, "Input script: line 1: a position is missing"},
        {{"jump_click 10"}, 1, "Input script: line 1: a position is missing"},
        {{"drag 1 2 3 4 -1"}, 1, "Input script: line 1: 0 to 20 moves are needed"},
        {{"clicks 10 20 0"}, 1, "Input script: line 1: a position and a count of 1 to 20 are needed"},
        {{"circle 10 20 30 6"}, 1, "Input script: line 1: a centre, a radius and 1 to 5 turns are needed"},
        {{"wait_state 7"}, CInputScript::WaitLimit + 2, "Input script: line 1: timed out waiting for the state"},
        {{"wait_file /nonexistent/answer"}, CInputScript::WaitLimit + 2,
         "Input script: line 1: timed out waiting for the state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CInputScript script(c.lines);
        for (int i = 0; i < c.frames; ++i)
            script.Step(app);
        EXPECT_TRUE(script.IsFinished());
        EXPECT_TRUE(CloseQueued());
        EXPECT_TRUE(log.HasLine(c.line));
    }
    EXPECT_EQ(CInputScript::FromFile((dir / "missing.txt").string()), nullptr);
}

TEST_F(CInputScriptTest, MusicLogsTheTrackOrNothingWithoutAHub)
{
    cMain app;
    CInputScript script({"music"});
    for (int i = 0; i < 3 && !script.IsFinished(); ++i)
        script.Step(app);
    EXPECT_TRUE(script.IsFinished());
    EXPECT_TRUE(log.HasLine("Input script: music \"\""));
    EXPECT_FALSE(CloseQueued());
}

// The script holds until another program's answer file is there, then goes on.
TEST_F(CInputScriptTest, WaitFileHoldsUntilTheFileIsThere)
{
    cMain app;
    const std::filesystem::path answer = dir / "an answer";
    CInputScript script({"wait_file " + answer.string() + "   # the test's answer", "music"});
    for (int i = 0; i < 10; ++i)
        script.Step(app);
    EXPECT_FALSE(script.IsFinished());
    EXPECT_FALSE(log.HasLine("Input script: music \"\""));
    WriteText(answer, "");
    for (int i = 0; i < 3 && !script.IsFinished(); ++i)
        script.Step(app);
    EXPECT_TRUE(script.IsFinished());
    EXPECT_TRUE(log.HasLine("Input script: music \"\""));
    EXPECT_FALSE(CloseQueued());
}
