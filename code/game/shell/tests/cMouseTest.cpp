// The mouse filter and the scripted move: pointer motion injected through the
// platform input, the game's mouse read from the real input server, the move
// stepped with a fixed frame time.
#include "game/shell/cMouse.h"

#include "platform/input/Inject.h"
#include "platform/input/Input.h"
#include "platform/window/Events.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

namespace inject = plat::input::inject;
using Pair = std::pair<int, int>;

aCurve Polyline(const std::vector<Pair>& points)
{
    aCurve curve;
    curve.SetType(aTrajectory::Polyline);
    for (const auto& [x, y] : points)
        curve.AddPoint(float(x), float(y));
    return curve;
}

// The pointer as the platform sees it, which the hook can hold still. GameMouse below reads the
// input server's position instead.
Pair Cursor()
{
    int x = 0, y = 0;
    plat::input::GetCursorPos(x, y);
    return {x, y};
}

// Builds a real graphics server, application and input server around the mouse, with game and
// client area both 1024 x 768 so that coordinates need no scaling. TearDown takes them down in
// reverse order, the mouse first while the application it works with still exists, and clears the
// static screen mapping so that it does not reach the next test.
class cMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::input::Reset();
        aInputServer::Screen screen;
        screen.valid = true;
        screen.gameWidth = screen.clientWidth = 1024;
        screen.gameHeight = screen.clientHeight = 768;
        aInputServer::SetScreenMapping(std::make_shared<aInputServer::FixedScreen>(screen));
        graph = std::make_unique<aGraphServer>(1024, 768, false, false, true, "test", 0, false, true);
        app = std::make_unique<aApplication>();
        auto server = std::make_unique<aInputServer>();
        // Taken before the move, which leaves the unique_ptr empty.
        input = server.get();
        app->SetInputServer(std::move(server));
        mouse = std::make_unique<cMouse>();
    }
    void TearDown() override
    {
        mouse.reset();
        app.reset();
        graph.reset();
        aInputServer::SetScreenMapping(nullptr);
        plat::input::Reset();
    }
    // Puts the pointer and the game's mouse at a point.
    void Place(int x, int y)
    {
        // An enabled hook can swallow this motion, so tests place the pointer before they switch
        // it on.
        inject::MouseMove(x, y);
        input->Update();
    }
    Pair GameMouse() const
    {
        int x = 0, y = 0;
        input->GetMousePos(x, y);
        return {x, y};
    }

    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    // Not owned: the application holds the server, so the pointer is valid until app is reset.
    aInputServer* input = nullptr;
    std::unique_ptr<cMouse> mouse;
};

TEST_F(cMouseTest, CurveStartsAtTheMouseTurnedUntilItFitsOrFiveTimes)
{
    // A hook to the right, then down: 300 wide and 200 high.
    const aCurve hook = Polyline({{0, 0}, {300, 0}, {300, 200}});
    // A quarter turn takes (x, y) to (-y, x). In the corner case the end (300, 200) becomes (-200,
    // 300), which from y 740 reaches 1040 and is too low; the second turn gives (-300, -200) and
    // the end (700, 540). In the last case five turns equal one, so (1500, 0) becomes (0, 1500)
    // and ends at y 1800.
    const struct {
        const char* name;
        aCurve curve;
        Pair mouse;
        Pair end; // the curve's last point after the move started
    } cases[] = {
        {"fits as it is", hook, {100, 100}, {400, 300}},
        // right and below leave the screen; one quarter turn leaves it below, the second fits
        {"bottom-right corner", hook, {1000, 740}, {700, 540}},
        // 0..1500 fits no way round: five quarter turns are tried, a quarter turn in all
        {"never fits", Polyline({{0, 0}, {1500, 0}}), {500, 300}, {500, 1800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.mouse.first, c.mouse.second);
        mouse->MoveAlongCurve(c.curve);
        aCurve moved = mouse->GetCurve();
        float x = 0, y = 0;
        moved.GetPoint(0, x, y);
        // Compared with a tolerance, as turning the points may leave small rounding errors.
        EXPECT_NEAR(x, float(c.mouse.first), 0.01f);
        EXPECT_NEAR(y, float(c.mouse.second), 0.01f);
        moved.GetPoint(moved.GetPointsCount() - 1, x, y);
        EXPECT_NEAR(x, float(c.end.first), 0.01f);
        EXPECT_NEAR(y, float(c.end.second), 0.01f);
        EXPECT_TRUE(mouse->IsMoving());
        float left, top, width, height;
        moved.GetBounds(left, top, width, height);
        // Leaves out the curve that fits no way round, whose end lies below the screen.
        if (c.end.second < 768) {
            EXPECT_GE(left, 0.f);
            EXPECT_GE(top, 0.f);
            EXPECT_LE(left + width, 1024.f);
            EXPECT_LE(top + height, 768.f);
        }
    }
}

TEST_F(cMouseTest, HookSwallowsMovesOnlyWhileTheGameHasThePointer)
{
    const struct {
        const char* name;
        bool active;
        bool paused;
        Pair from; // where the pointer is when the motion comes
        bool follows;
    } cases[] = {
        {"active, inside", true, false, {200, 200}, false},
        {"window inactive", false, false, {200, 200}, true},
        {"paused", true, true, {200, 200}, true},
        {"pointer outside the window", true, false, {1100, 200}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case: with the hook off and the application active, Place can set
        // the starting point.
        mouse->EnableHook(false);
        app->WindowProc(plat::events::Msg::ActivateApp, 1, 0);
        Place(c.from.first, c.from.second);
        mouse->EnableHook(true);
        ASSERT_TRUE(mouse->IsHooked());
        // Deactivated only now, after the pointer was placed and the hook switched on.
        if (!c.active)
            app->WindowProc(plat::events::Msg::ActivateApp, 0, 0);
        app->SetPause(c.paused);
        inject::MouseMove(300, 250);
        EXPECT_EQ(Cursor(), c.follows ? Pair(300, 250) : c.from);
        float hx, hy;
        mouse->GetHookedPos(hx, hy);
        // The hook notes where the player wanted to go in every case, whether or not the pointer
        // was allowed to follow.
        EXPECT_EQ(Pair(int(hx), int(hy)), Pair(300, 250));
        app->SetPause(false);
    }
    // Off: nothing filters any more.
    mouse->EnableHook(false);
    // An active application is the state in which the hook would swallow the motion, so a pointer
    // that follows shows that the hook is gone.
    app->WindowProc(plat::events::Msg::ActivateApp, 1, 0);
    inject::MouseMove(10, 20);
    EXPECT_EQ(Cursor(), Pair(10, 20));
}

TEST_F(cMouseTest, UpdateWithoutAMoveAnswersFalseAndChangesNothing)
{
    Place(120, 130);
    mouse->EnableHook(true);
    // False here means that no move is running, and the hook stays. At the end of a walk the
    // answer is also false, but then the hook is removed.
    EXPECT_FALSE(mouse->Update(0.5f));
    EXPECT_TRUE(mouse->IsHooked());
    EXPECT_EQ(GameMouse(), Pair(120, 130));
    EXPECT_EQ(Cursor(), Pair(120, 130));
    float x, y;
    mouse->GetWalkPos(x, y);
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(y, 0.f);
}

TEST_F(cMouseTest, WalkCarriesTheMouseAt900PixelsASecondThenRemovesTheHook)
{
    Place(100, 100);
    mouse->EnableHook(true);
    mouse->MoveAlongCurve(Polyline({{0, 0}, {300, 0}, {300, 200}}));
    const float dt = 0.1f; // 90 pixels a frame
    // The distance runs along the curve and not straight to its end. After four frames 360 pixels
    // are walked: 300 to the right and 60 down, which is (400, 160). The fifth makes it 450, or
    // 150 down.
    const Pair expected[] = {{190, 100}, {280, 100}, {370, 100}, {400, 160}, {400, 250}};
    for (const Pair& point : expected) {
        ASSERT_TRUE(mouse->Update(dt));
        EXPECT_EQ(GameMouse(), point);
        // the player's motion is swallowed: the pointer stays on the walk
        inject::MouseMove(900, 20);
        EXPECT_EQ(Cursor(), point);
        EXPECT_TRUE(mouse->IsHooked());
    }
    EXPECT_FALSE(mouse->Update(dt)); // 540 walked of 500
    EXPECT_FALSE(mouse->IsMoving());
    EXPECT_FALSE(mouse->IsHooked());
    // The same motion that was swallowed during the walk now gets through.
    inject::MouseMove(900, 20);
    EXPECT_EQ(Cursor(), Pair(900, 20));
}

TEST_F(cMouseTest, ACurveWithNowhereToGoEndsAtTheFirstUpdate)
{
    Place(100, 100);
    mouse->EnableHook(true);
    // A curve without points ends at once and must leave the mouse where it is, not pull it to the
    // origin.
    mouse->MoveAlongCurve(aCurve());
    EXPECT_FALSE(mouse->Update(0.02f));
    EXPECT_FALSE(mouse->IsHooked());
    EXPECT_EQ(GameMouse(), Pair(100, 100));
}

TEST_F(cMouseTest, DestructionRemovesTheHook)
{
    mouse->EnableHook(true);
    // The motion below arrives with no cMouse left. TearDown resets the pointer again, which does
    // nothing when it is empty.
    mouse.reset();
    inject::MouseMove(40, 50);
    EXPECT_EQ(Cursor(), Pair(40, 50));
}

} // namespace
