/*
 * Drives the application's main loop with fake graphics and input servers and recorded sleeps, and
 * checks which frames update, render, sleep, pause or close. A typical test calls Init, attaches
 * the fakes, scripts the input by frame number and lets the update callback return a negative
 * number to end Run. It then compares Run's exit code with what the fakes, the message boxes and
 * the log file recorded. The sleep list and the switch that lets sleeps move the clock are
 * globals, so a test sets them before its run. The last test puts a real window behind the fake
 * graphics server.
 */
#include "aApplicationTestApp.h"

#include "platform/window/Window.h"

#include <future>
#include <stdexcept>

namespace {
class aApplicationLoop : public apptest::AppFixture {};
} // namespace
using apptest::FakeInput;
using apptest::g_sleeps;
using apptest::TestApp;
using Key = aInputServerInterface::KeyState;

namespace {
const std::string DriverText = "A serious problem occurred with the display driver.\nPlease install latest drivers.";
}

// AttachServers is left out on purpose: without a graphics server Run gives up with 1 and a log
// line.
TEST_F(aApplicationLoop, RunWithoutGraphServer)
{
    TestApp app;
    ASSERT_EQ(app.Init("Vorn", "", ""), 0);
    EXPECT_EQ(app.Run(), 1);
    app.Shutdown();
    auto texts = LogTexts(DataFolder() / "Vorn/umbr.log");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "aApplication: Error, aGraphServer object not created!"),
              texts.end());
}

TEST_F(aApplicationLoop, FrameCaps)
{
    // Expected sleeps of one frame, in milliseconds. The refresh cap is 1000 / refresh rounded
    // down, so 60 gives 16 and 1000 gives 1; the rates 0 and 1001 give 10 instead. A running
    // loading thread stretches the frame to 33: in the last case the first sleep of 10 moves the
    // clock, which leaves 23 for the second.
    struct Case {
        uint16_t refresh;
        bool fullscreen, vsync, loading, sleepAdvances;
        std::vector<uint32_t> sleeps;
    } cases[] = {
        {0, false, true, false, false, {10}},
        {1001, false, true, false, false, {10}},
        {1000, false, true, false, false, {1}},
        {60, false, true, false, false, {16}},
        {60, true, true, false, false, {}},   // no refresh cap in full screen
        {60, false, false, false, false, {}}, // nor without vertical sync
        {60, true, true, true, false, {33}},  // the loading cap still holds
        {100, false, true, true, true, {10, 23}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.refresh << " fs " << c.fullscreen << " vsync " << c.vsync << " loading "
                                        << c.loading);
        g_sleeps.clear();
        apptest::g_sleepAdvancesClock = c.sleepAdvances;
        std::promise<void> release;
        {
            TestApp app;
            ASSERT_EQ(app.Init("Vorn", "", ""), 0);
            app.AttachServers();
            app.graph.refresh = c.refresh;
            app.graph.fullscreen = c.fullscreen;
            app.graph.vsync = c.vsync;
            if (c.loading)
                app.StartLoadingThread([f = release.get_future().share()] {
                    f.wait();
                    return 0u;
                });
            app.onUpdate = [](int) { return -1; }; // one frame
            EXPECT_EQ(app.Run(), 0);
            EXPECT_EQ(g_sleeps, c.sleeps);
            // The loading thread waits without a time limit, so it is let go while the app still
            // exists. Holding it until here keeps it running during the measured frame. In the
            // cases without a thread nobody waits for the value.
            release.set_value();
        }
    }
}

TEST_F(aApplicationLoop, FrameResults)
{
    // Only a result of 0 reaches Render. The results 1, 0, 2, -1 therefore render frame 2 alone,
    // and a negative result closes before its own frame renders.
    struct Case {
        const char* name;
        std::vector<int> results; // Update's result per call
        std::vector<int> renders; // frames that rendered
    } cases[] = {
        {"negative closes", {0, 0, int(aApplication::ResultAbort)}, {1, 2}},
        {"positive skips Render", {1, 0, 2, -1}, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        ASSERT_EQ(app.Init("Vorn", "", ""), 0);
        app.AttachServers();
        // Calls count from 1, so call 1 takes results[0]. The last entry of a case has to be
        // negative, or the next call would read past the end of the vector.
        app.onUpdate = [&](int call) { return c.results[size_t(call - 1)]; };
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.updateFrames.size(), c.results.size());
        EXPECT_EQ(app.renderFrames, c.renders);
        // The test never calls Shutdown itself; Run does it on closing, and exactly once.
        EXPECT_EQ(app.shutdowns, 1);
        EXPECT_FALSE(app.IsRunning());
    }
}

TEST_F(aApplicationLoop, AltEnterTogglesOnceAndSkipsUpdate)
{
    TestApp app;
    ASSERT_EQ(app.Init("Vorn", "", ""), 0);
    app.AttachServers();
    app.input->script = [](int frame, FakeInput& in) {
        switch (frame) {
        case 1: // left Alt held, Enter pressed: toggle
            in.keys = {{aApplication::KeyLeftAlt, Key::Held}, {aApplication::KeyEnter, Key::Pressed}};
            break;
        case 2: // still held: no second toggle
            in.keys = {{aApplication::KeyLeftAlt, Key::Held}, {aApplication::KeyEnter, Key::Held}};
            break;
        case 3: // right Alt pressed with Enter
            in.keys = {{aApplication::KeyRightAlt, Key::Pressed}, {aApplication::KeyEnter, Key::Pressed}};
            break;
        case 4: // Enter alone and PrintScreen
            in.keys = {{aApplication::KeyEnter, Key::Pressed}, {aApplication::KeyPrintScreen, Key::Pressed}};
            break;
        }
    };
    // Ends by frame number and not by call number, because the toggling frames do not call Update:
    // frame 5 is only the third call.
    app.onUpdate = [&](int) { return app.Frame() == 5 ? -1 : 0; };
    EXPECT_EQ(app.Run(), 0);
    // Frames 1 and 3 toggle. The second toggle undoes the first, so full screen is off again at
    // the end.
    EXPECT_EQ(app.graph.toggles, 2);
    EXPECT_EQ(app.toggled, 2);
    EXPECT_FALSE(app.graph.fullscreen);
    // The toggling frames 1 and 3 skip Update but still render; frame 5 updates, returns -1 and
    // closes before Render.
    EXPECT_EQ(app.updateFrames, (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(app.renderFrames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(app.graph.screenshots, (std::vector<std::string>{"userappdata:Vorn/ScreenShots/ScreenShot"}));
    EXPECT_FALSE(app.IsPaused());
}

TEST_F(aApplicationLoop, PauseSkipsUpdateAndKeepsTheResult)
{
    TestApp app;
    ASSERT_EQ(app.Init("Vorn", "", ""), 0);
    app.AttachServers();
    std::vector<bool> flashPauses, soundPauses;
    app.GetHooks().flashPauseAll = [&](bool p) { flashPauses.push_back(p); };
    app.GetHooks().soundSetGlobalPause = [&](bool p) { soundPauses.push_back(p); };
    int soundUpdates = 0;
    app.GetHooks().soundUpdate = [&] { ++soundUpdates; };
    const bool paused[] = {false, true, true, false, true, false};
    app.input->script = [&](int frame, FakeInput&) {
        // Calls SetPause only where the state differs from the frame before, so frames 2, 4, 5 and
        // 6 pass true, false, true, false. Frame 1 has no predecessor to compare with.
        if (frame > 1 && paused[frame - 1] != paused[frame - 2])
            app.SetPause(paused[frame - 1]);
    };
    // Update runs on frames 1, 4 and 6: 1 skips Render, 0 renders, -1 closes.
    app.onUpdate = [&](int call) { return call == 1 ? 1 : call == 2 ? 0 : -1; };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.updateFrames, (std::vector<int>{1, 4, 6}));
    // A paused frame reuses the last Update result. Frames 2 and 3 repeat the 1 of frame 1 and do
    // not render, while frame 5 repeats the 0 of frame 4 and does.
    EXPECT_EQ(app.renderFrames, (std::vector<int>{4, 5}));
    EXPECT_EQ(flashPauses, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(soundPauses, flashPauses);
    // Sound is updated in all six frames, the paused ones and the closing one included.
    EXPECT_EQ(soundUpdates, 6);
}

TEST_F(aApplicationLoop, ClickEndsPause)
{
    TestApp app;
    ASSERT_EQ(app.Init("Vorn", "", ""), 0);
    app.AttachServers();
    app.input->script = [&](int frame, FakeInput&) {
        if (frame == 1) {
            app.SetPause(true);
            // Posted to the queue rather than handed to WindowProc, so Run itself has to fetch it.
            // Frame 1 is already paused and skips Update; the click lifts the pause in time for
            // frame 2.
            plat::events::PostMessage(plat::events::Msg::LButtonDown);
        }
    };
    app.onUpdate = [](int) { return -1; };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.updateFrames, (std::vector<int>{2}));
    EXPECT_FALSE(app.IsPaused());
}

TEST_F(aApplicationLoop, ExceptionsNeverLeaveTheLoop)
{
    // A thrown number is logged in hexadecimal and shows the driver text; a standard exception has
    // its what() logged and shows the general text.
    struct Case {
        const char* name;
        std::function<int()> render;
        std::string text;
        const char* logLine;
    } cases[] = {
        {"driver error from beginScene", []() -> int { throw uint32_t(0x88760827); }, DriverText,
         "aApplication::Run. Error code 0x88760827"},
        {"assertion", []() -> int { throw std::runtime_error("bad state"); },
         "Unknown error. Please reinstall or contact user support.", "aApplication::Run. Exception: bad state"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes collect across cases, so the check for exactly one below needs an empty list.
        boxes.clear();
        {
            TestApp app;
            ASSERT_EQ(app.Init("Vorn", "", ""), 0);
            app.AttachServers();
            app.onRender = c.render;
            // The exit code does not tell of the exception: it is 0 as after a normal close, and
            // only the box and the log report it.
            EXPECT_EQ(app.Run(), 0);
            EXPECT_EQ(app.shutdowns, 1); // closed cleanly
            EXPECT_EQ(app.renderFrames.size(), 1u);
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        auto texts = LogTexts(DataFolder() / "Vorn/umbr.log");
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.logLine), texts.end());
        // The last but one entry is the normal stop line, so the engine was still shut down in
        // order after the exception.
        EXPECT_EQ(texts.end()[-2], "umbr Engine stopped");
    }
}

TEST_F(aApplicationLoop, LoadingThreadFailureClosesTheWindow)
{
    TestApp app;
    ASSERT_EQ(app.Init("Vorn", "", ""), 0);
    app.AttachServers();
    EXPECT_TRUE(app.IsLoadingThreadFinished()); // none held
    std::promise<void> release;
    app.StartLoadingThread([f = release.get_future().share()] {
        f.wait();
        return 5u;
    });
    // Refused and logged, because a thread is already held. The 0 must not replace the 5 of the
    // first thread, or there would be no failure to see.
    app.StartLoadingThread([] { return 0u; });
    EXPECT_FALSE(app.IsLoadingThreadFinished());
    // The first frame runs with the thread still blocked. The promise may be set only once, which
    // the test for exactly call 2 ensures.
    app.onUpdate = [&](int call) {
        if (call == 2)
            release.set_value();
        return 0;
    };
    // Frames go on until the thread's end is seen; the failure closes before Update.
    app.graph.fullscreen = true;
    apptest::g_sleepAdvancesClock = true;
    // The recorded sleep takes no real time, so without a real millisecond here the loop could
    // spin through many frames before the thread gets to end.
    plat::clock::SetSleepHook([](uint32_t ms) {
        apptest::RecordSleep(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // let the thread end
    });
    EXPECT_EQ(app.Run(), 0);
    // Only a lower bound: the release comes in the second Update, and how many frames follow
    // depends on thread timing.
    EXPECT_GE(app.updateFrames.size(), 2u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Could not load required media.");
    EXPECT_EQ(app.shutdowns, 1);
    auto texts = LogTexts(DataFolder() / "Vorn/umbr.log");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Error: thread for loading already created!"), texts.end());
}

TEST_F(aApplicationLoop, WindowMessages)
{
    using plat::events::Msg;
    TestApp app;
    ASSERT_EQ(app.Init("Vorn", "", ""), 0);
    app.AttachServers();
    // The messages go straight to WindowProc and Run is never called. Here wParam 0 means losing
    // the focus, which also pauses; 1 undoes both.
    app.WindowProc(Msg::ActivateApp, 0, 0);
    EXPECT_FALSE(app.IsActive());
    EXPECT_TRUE(app.IsPaused());
    app.WindowProc(Msg::ActivateApp, 1, 0);
    EXPECT_TRUE(app.IsActive());
    EXPECT_FALSE(app.IsPaused());
    app.WindowProc(Msg::Size, plat::events::SizeMinimized, 0);
    EXPECT_FALSE(app.IsActive());
    app.WindowProc(Msg::Size, plat::events::SizeRestored, 0);
    EXPECT_TRUE(app.IsActive());
    app.WindowProc(Msg::Size, plat::events::SizeMaximized, 0);
    EXPECT_TRUE(app.graph.fullscreen);
    EXPECT_EQ(app.toggled, 1);
    app.graph.fullscreen = false;

    // The game's cursor inside the game screen, the system's outside it.
    EXPECT_EQ(app.WindowProc(Msg::SetCursor, plat::events::HitClient, plat::events::PackPoint(10, 10)), 1);
    EXPECT_EQ(app.graph.cursorsApplied, 1);
    // An x of 1024 lies outside the game screen, so the count of applied cursors stays at 1.
    app.WindowProc(Msg::SetCursor, plat::events::HitClient, plat::events::PackPoint(1024, 10));
    EXPECT_EQ(app.graph.cursorsApplied, 1);
    app.input->exclusive = true;
    // With exclusive input the message still counts as handled (1), but no cursor is applied.
    EXPECT_EQ(app.WindowProc(Msg::SetCursor, plat::events::HitClient, plat::events::PackPoint(10, 10)), 1);
    EXPECT_EQ(app.graph.cursorsApplied, 1);

    // Close then has to get through Shutdown with no input server left.
    app.DeleteInputServer();
    EXPECT_EQ(app.GetInputServer(), nullptr);
    app.WindowProc(Msg::Close, 0, 0); // default processing: Destroy, then Shutdown
    EXPECT_EQ(app.shutdowns, 1);
}

namespace {
// The fake graphics server switching a real window as the real one does.
struct WindowGraph : apptest::FakeGraph {
    // Not owned. It has to be set before the first setFullscreen, which uses it unchecked.
    plat::Window* window = nullptr;
    void setFullscreen(bool f) override
    {
        FakeGraph::setFullscreen(f);
        window->SetFullscreen(f);
        window->Show();
    }
};

// Records every ActivateApp; a deactivation ends the loop with 2 instead of
// leaving it waiting for messages.
class FocusApp : public TestApp {
public:
    std::vector<uint64_t> activations;
    // What IsActive said at the start of each Update; a frame that skips Update leaves no entry.
    std::vector<bool> activeInFrames;
    int64_t WindowProc(plat::events::Msg message, uint64_t wParam, int64_t lParam) override
    {
        if (message == plat::events::Msg::ActivateApp) {
            activations.push_back(wParam);
            if (!wParam)
                plat::events::PostQuit(2);
        }
        // Recording does not replace the handling: the base class still gets the message and keeps
        // its active state up to date.
        return TestApp::WindowProc(message, wParam, lParam);
    }
    int Update() override
    {
        activeInFrames.push_back(IsActive());
        return TestApp::Update();
    }
};
} // namespace

// With no window system (offscreen driver) a full-screen window is focused:
// the loop starts active and stays so across Alt+Enter there and back.
TEST_F(aApplicationLoop, FullscreenWithoutWindowSystemStaysActive)
{
    // Has to come before the window is created, since SDL picks its video driver when video
    // starts.
    env.Set("SDL_VIDEODRIVER", "offscreen");
    FocusApp app;
    ASSERT_EQ(app.Init("Vorn", "", ""), 0);
    app.AttachServers();
    plat::Window::Params params{"Vorn", 1024, 768, false, true, true};
    auto window = plat::Window::Create(params);
    ASSERT_TRUE(window) << plat::Window::Error();
    window->Show();
    WindowGraph graph;
    graph.window = window.get();
    // Has to agree with the real window, which starts in full screen, so that the first toggle
    // leaves it and the second returns to it.
    graph.fullscreen = true;
    app.SetGraphServer(&graph);
    app.SetWindow(window.get());
    ASSERT_TRUE(window->IsFullscreen());

    app.input->script = [](int frame, FakeInput& in) {
        if (frame == 1 || frame == 3)
            in.keys = {{aApplication::KeyLeftAlt, Key::Held}, {aApplication::KeyEnter, Key::Pressed}};
    };
    app.onUpdate = [&](int) { return app.Frame() == 5 ? -1 : 0; };
    EXPECT_EQ(app.Run(), 0);
    // Not even one activation message may arrive. A deactivation would also have ended Run with 2
    // instead of 0.
    EXPECT_EQ(app.activations, std::vector<uint64_t>{});
    EXPECT_EQ(graph.toggles, 2);
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_EQ(app.updateFrames, (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(app.activeInFrames, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(app.IsActive());
    EXPECT_FALSE(app.IsPaused());
    // The window and the graphics server are declared after the app and so are destroyed before
    // it; the app has to let go of both pointers first.
    app.SetWindow(nullptr);
    app.SetGraphServer(nullptr);
}
