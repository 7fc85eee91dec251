// The pointer under a real X server (an Xvfb of the test's own): before any
// motion the mouse already reads where the pointer is. Skipped without Xvfb.
#include "platform/core/testing/BareXServer.h"
#include "platform/window/Window.h"
#include "platform/window/X11Fullscreen.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {
using Xvfb = testkit::BareXServer;
} // namespace

// The menu's first frame hovers what lies under the pointer: the mouse device
// starts from the pointer's real place, not from the window's corner. In a
// child that ends at once, so that the X connection outlives nothing.
TEST(InputPointerX, TheMouseStartsWhereThePointerIs)
{
    Xvfb server;
    if (server.Name().empty())
        GTEST_SKIP() << "needs Xvfb";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("DISPLAY", server.Name().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        auto window = plat::Window::Create({"Vorn", 320, 240, true, false, false, false});
        plat::x11::Geometry client;
        if (!window || !plat::x11::NativeGeometry(window->Native(), client))
            _exit(2);
        SDL_WarpMouseGlobal(client.x + 50, client.y + 60);
        plat::input::Reset();
        plat::input::CreateDevice(plat::input::Device::Mouse);
        int x = 0, y = 0;
        plat::input::GetCursorPos(x, y);
        plat::input::ScreenToClient(x, y);
        _exit(x == 50 && y == 60 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the mouse did not start at the pointer, 2: no window";
}
