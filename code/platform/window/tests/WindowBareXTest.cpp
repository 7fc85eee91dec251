// Desktop-size full screen on an X server without a window manager (Xvfb):
// the X window itself must cover the display, not only SDL's idea of it.
// Starts its own Xvfb; skipped where there is none.
#include "platform/window/Events.h"
#include "platform/window/Window.h"
#include "platform/window/X11Fullscreen.h"

#include "platform/core/testing/BareXServer.h"
#include "platform/core/testing/TempHome.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

extern char** environ;

// SDL's X11 driver starts D-Bus, which keeps a buffer to the end.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using testkit::BareXServer;
using Geometry = plat::x11::Geometry;
} // namespace

namespace plat::x11 {
std::ostream& operator<<(std::ostream& out, const Geometry& g)
{
    return out << g.width << "x" << g.height << " at " << g.x << "," << g.y;
}
} // namespace plat::x11

namespace {

Geometry XGeometry(const plat::Window& window)
{
    Geometry g;
    EXPECT_TRUE(plat::x11::NativeGeometry(window.Native(), g));
    return g;
}

Geometry SdlGeometry(const plat::Window& window)
{
    Geometry g;
    SDL_GetWindowPosition(window.Native(), &g.x, &g.y);
    SDL_GetWindowSize(window.Native(), &g.width, &g.height);
    return g;
}

void Pump()
{
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

} // namespace

TEST(WindowBareX, FullScreenCoversTheDisplayAndWindowedComesBack)
{
    BareXServer server;
    if (server.Name().empty())
        GTEST_SKIP() << "needs Xvfb";
    testkit::SavedEnv display("DISPLAY", server.Name());
    testkit::SavedEnv driver("SDL_VIDEODRIVER", "x11");
    // Windows without OpenGL: only their places count here, and OpenGL
    // drivers keep a little memory for each window made and gone.
    testkit::SavedEnv renderer("SDL_RENDER_DRIVER", "software");

    const Geometry screen{0, 0, 1280, 1024};
    const Geometry windowed{128, 128, 1024, 768}; // centred on the screen
    struct Case {
        const char* name;
        bool createdFullscreen;
        bool createdHidden;
    } cases[] = {{"created full screen", true, false},
                 {"created hidden and full screen, then shown", true, true},
                 {"made full screen", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::Window::Params params{"Vorn", 1024, 768, false, true, c.createdFullscreen, c.createdHidden};
        auto window = plat::Window::Create(params);
        ASSERT_TRUE(window) << plat::Window::Error();
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        window->Show();
        Pump();
        EXPECT_TRUE(plat::x11::FullscreenIsOurs(window->Native()));
        if (!c.createdFullscreen) {
            EXPECT_EQ(XGeometry(*window), windowed);
            EXPECT_TRUE(window->SetFullscreen(true));
            Pump();
        }
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            EXPECT_TRUE(window->IsFullscreen());
            EXPECT_EQ(XGeometry(*window), screen);
            EXPECT_EQ(SdlGeometry(*window), screen);
            EXPECT_TRUE(window->SetFullscreen(true)); // again: nothing moves
            EXPECT_EQ(XGeometry(*window), screen);

            EXPECT_TRUE(window->SetFullscreen(false));
            Pump();
            EXPECT_FALSE(window->IsFullscreen());
            EXPECT_EQ(XGeometry(*window), windowed);
            EXPECT_EQ(SdlGeometry(*window), windowed);

            EXPECT_TRUE(window->SetFullscreen(true));
            Pump();
        }
        // A size set while full screen is the one the window comes back with.
        window->SetSize(800, 600);
        Pump();
        EXPECT_EQ(XGeometry(*window), screen);
        EXPECT_TRUE(window->SetFullscreen(false));
        Pump();
        EXPECT_EQ(XGeometry(*window), (Geometry{128, 128, 800, 600}));
        EXPECT_EQ(SdlGeometry(*window), (Geometry{128, 128, 800, 600}));
        window.reset();
        // What the X server said last (focus, closing) is not for the next tests.
        Pump();
        plat::events::Reset();
    }
}

// The game's window is one native window from its creation on: making the
// presenter's renderer and showing it never replace it (a replaced window
// flashes on a desktop and leaves the taskbar for a moment). In a child that
// ends at once: OpenGL drivers keep a little memory once the display closes.
TEST(WindowBareX, TheRendererKeepsTheOneNativeWindow)
{
    BareXServer server;
    if (server.Name().empty())
        GTEST_SKIP() << "needs Xvfb";
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        ::setenv("DISPLAY", server.Name().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        std::string text;
        // as the graphics server makes it: hidden until its device draws into it
        auto window = plat::Window::Create({"Vorn", 640, 480, true, false, false, true});
        const auto native = [&] {
            SDL_SysWMinfo info;
            SDL_VERSION(&info.version);
            return window && SDL_GetWindowWMInfo(window->Native(), &info) ? info.info.x11.window : 0;
        };
        const auto first = native();
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window->Native(), -1, 0) : nullptr;
        SDL_RendererInfo info{};
        if (renderer)
            SDL_GetRendererInfo(renderer, &info);
        const auto afterRenderer = native();
        if (window)
            window->Show();
        Pump();
        const auto afterShow = native();
        text = std::string(renderer && info.name ? info.name : "no renderer") + " " +
               (first != 0 && afterRenderer == first ? "kept" : "replaced") + " " +
               (afterShow == first ? "kept" : "replaced");
        [[maybe_unused]] ssize_t n = ::write(report[1], text.data(), text.size());
        _exit(0);
    }
    ::close(report[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(text == "opengl kept kept" || text == "software kept kept") << text;
}

// Drivers without X windows are left to SDL.
TEST(WindowBareX, OtherDriversLeftAlone)
{
    for (const char* name : {"offscreen", "dummy"}) {
        SCOPED_TRACE(name);
        testkit::SavedEnv driver("SDL_VIDEODRIVER", name);
        auto window = plat::Window::Create({"Vorn", 640, 480, false, true, true});
        ASSERT_TRUE(window) << plat::Window::Error();
        Geometry g;
        EXPECT_FALSE(plat::x11::NativeGeometry(window->Native(), g));
        EXPECT_FALSE(plat::x11::FullscreenIsOurs(window->Native()));
        EXPECT_TRUE(window->IsFullscreen());
        EXPECT_TRUE(window->SetFullscreen(false));
        EXPECT_FALSE(window->IsFullscreen());
    }
}

// A lost X server ends the process at once with one line, instead of running
// static destructors under the game's live objects.
TEST(WindowBareX, LostDisplayEndsTheProcess)
{
    auto server = std::make_unique<BareXServer>();
    if (server->Name().empty())
        GTEST_SKIP() << "needs Xvfb";
    int ready[2], err[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(err), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(err[0]);
        ::dup2(err[1], 2);
        ::setenv("DISPLAY", server->Name().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        auto window = plat::Window::Create({"Vorn", 320, 200, false, true, false});
        if (!window)
            _exit(2);
        [[maybe_unused]] ssize_t n = ::write(ready[1], "r", 1);
        for (int i = 0; i < 1000; ++i) {
            SDL_PumpEvents();
            Geometry g;
            plat::x11::NativeGeometry(window->Native(), g);
            ::usleep(10000);
        }
        _exit(3);
    }
    ::close(ready[1]);
    ::close(err[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    server.reset(); // the X server goes away under the running window
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    ::close(ready[0]);
    ::close(err[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                   << " " << text;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(text.find("Connection to the display lost."), std::string::npos) << text;
}
