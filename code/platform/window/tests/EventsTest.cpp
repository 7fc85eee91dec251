/*
 * Tests how SDL events, posted messages and process signals come out of one message pump. SDL
 * events are pushed into SDL's own queue, and PeekMessage or GetMessage hands them back as window
 * messages. Taking a message does not run the window procedure; SendClose does, and the fixture
 * records in `seen` what reaches it. The pump's state is global, so each fixture test begins and
 * ends with Reset.
 */
#include "platform/window/Events.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

using plat::events::Message;
using plat::events::Msg;

namespace {
struct Events : ::testing::Test {
    std::vector<Message> seen;
    void SetUp() override
    {
        plat::events::Reset();
        // Messages still waiting from an earlier test would be counted as this one's, so they are
        // taken out before the procedure is set.
        Message m;
        while (plat::events::PeekMessage(m)) {
        }
        plat::events::SetWindowProc([this](Msg msg, uint64_t w, int64_t l) {
            seen.push_back({msg, w, l});
            // Passing on to DefaultProc keeps the default reactions, such as Close leading to
            // Destroy.
            return plat::events::DefaultProc(msg, w, l);
        });
    }
    // The procedure holds `this`; Reset must drop it before the fixture is gone.
    void TearDown() override { plat::events::Reset(); }

    // Takes the waiting messages without dispatching them, so `seen` stays as it was.
    std::vector<Message> Drain()
    {
        std::vector<Message> out;
        Message m;
        while (plat::events::PeekMessage(m))
            out.push_back(m);
        return out;
    }
};

SDL_Event WindowEvent(Uint8 kind)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}
} // namespace

TEST_F(Events, SdlEventsBecomeWindowMessages)
{
    struct Case {
        SDL_Event event;
        std::vector<Message> expected;
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 12;
    motion.motion.y = 34;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 5;
    press.button.y = 6;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const int64_t at = plat::events::PackPoint(12, 34);
    // One motion event gives two messages, SetCursor before MouseMove, with the same packed point.
    Case cases[] = {
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {{Msg::Size, plat::events::SizeMinimized, 0}}},
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), {{Msg::Size, plat::events::SizeRestored, 0}}},
        {WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), {{Msg::Size, plat::events::SizeMaximized, 0}}},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {{Msg::ActivateApp, 1, 0}}},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {{Msg::ActivateApp, 0, 0}}},
        {WindowEvent(SDL_WINDOWEVENT_EXPOSED), {{Msg::Paint, 0, 0}}},
        {WindowEvent(SDL_WINDOWEVENT_LEAVE), {{Msg::NcMouseLeave, 0, 0}}},
        {WindowEvent(SDL_WINDOWEVENT_CLOSE), {{Msg::Close, 0, 0}}},
        {quit, {{Msg::Close, 0, 0}}},
        {motion, {{Msg::SetCursor, plat::events::HitClient, at}, {Msg::MouseMove, 0, at}}},
        {press, {{Msg::RButtonDown, 0, plat::events::PackPoint(5, 6)}}},
    };
    // Cases are pushed and drained one at a time, so a surplus message is charged to the event
    // that caused it.
    for (auto& c : cases) {
        ASSERT_EQ(SDL_PushEvent(&c.event), 1) << SDL_GetError();
        auto got = Drain();
        ASSERT_EQ(got.size(), c.expected.size()) << c.event.type;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].msg, c.expected[i].msg);
            EXPECT_EQ(got[i].wParam, c.expected[i].wParam);
            EXPECT_EQ(got[i].lParam, c.expected[i].lParam);
        }
    }
    EXPECT_EQ(static_cast<uint32_t>(Msg::MouseMove), 512u);
    EXPECT_EQ(static_cast<uint32_t>(Msg::User), 1024u);
    // A negative coordinate must survive packing: -3 comes back as -3, not as a large positive
    // number.
    EXPECT_EQ(plat::events::PointX(plat::events::PackPoint(-3, 7)), -3);
    EXPECT_EQ(plat::events::PointY(plat::events::PackPoint(-3, 7)), 7);
}

TEST_F(Events, ListenersSeeEveryEventBeforeTranslation)
{
    std::vector<Uint32> types;
    int id = plat::events::AddListener([&](const SDL_Event& e) { types.push_back(e.type); });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&key);
    SDL_Event up = key;
    up.type = SDL_KEYUP;
    SDL_PushEvent(&up);
    EXPECT_TRUE(Drain().empty()); // key state is not a message
    EXPECT_EQ(types, (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYUP}));

    // After removal the third key event must leave the count at two.
    plat::events::RemoveListener(id);
    SDL_PushEvent(&key);
    Drain();
    EXPECT_EQ(types.size(), 2u);
}

TEST_F(Events, PostedMessagesQuitAndClose)
{
    plat::events::PostMessage(Msg::User, 7, -8);
    plat::events::PostQuit(3);
    Message m;
    ASSERT_TRUE(plat::events::PeekMessage(m));
    EXPECT_EQ(m.msg, Msg::User);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(m.lParam, -8);
    // Quit comes after the message posted before it, with the exit code 3 in wParam.
    plat::events::GetMessage(m);
    EXPECT_EQ(m.msg, Msg::Quit);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_EQ(plat::events::DispatchMessage(m), 0);
    EXPECT_TRUE(seen.empty()); // Quit is never dispatched

    // Close's default processing destroys the window: Destroy reaches the procedure.
    auto window = plat::Window::Create({"close", 64, 48});
    ASSERT_TRUE(window) << plat::Window::Error();
    plat::events::SendClose();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].msg, Msg::Close);
    EXPECT_EQ(seen[1].msg, Msg::Destroy);
}

// Ctrl+C in the terminal and a terminate signal are the window's close
// request, also when the game was started with them ignored.
TEST_F(Events, InterruptAndTerminateSignalsAskToClose)
{
    for (int signal : {SIGINT, SIGTERM}) {
        for (bool ignoredAtStart : {false, true}) {
            SCOPED_TRACE(testing::Message() << "signal " << signal << (ignoredAtStart ? " ignored at start" : ""));
            std::signal(signal, ignoredAtStart ? SIG_IGN : SIG_DFL);
            // Reset and the drain must come before raise: by then a handler has to stand in place
            // of SIG_DFL, which would end the test process, and of SIG_IGN, which would swallow
            // the signal.
            plat::events::Reset();
            EXPECT_TRUE(Drain().empty());
            ASSERT_EQ(std::raise(signal), 0);
            const std::vector<Message> got = Drain();
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].msg, Msg::Close);
            EXPECT_TRUE(Drain().empty()); // one request per signal
        }
        // Gives the signal its default action back, so that Ctrl+C can still stop the test run
        // afterwards.
        std::signal(signal, SIG_DFL);
    }
    // the waiting pump sees it too
    plat::events::Reset();
    EXPECT_TRUE(Drain().empty());
    ASSERT_EQ(std::raise(SIGINT), 0);
    Message m;
    plat::events::GetMessage(m);
    EXPECT_EQ(m.msg, Msg::Close);
    std::signal(SIGINT, SIG_DFL);
}
