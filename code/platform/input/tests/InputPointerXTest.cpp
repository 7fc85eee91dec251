// The pointer under a real X server (an Xvfb of the test's own): before any
// motion the mouse already reads where the pointer is. Skipped without Xvfb.
#include "platform/core/testing/BareXServer.h"
#include "platform/input/testing/WindowChild.h"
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
    const int code = testkit::InWindowChild(server.Name(), [](const plat::x11::Geometry& client) {
        SDL_WarpMouseGlobal(client.x + 50, client.y + 60);
        plat::input::Reset();
        plat::input::CreateDevice(plat::input::Device::Mouse);
        int x = 0, y = 0;
        plat::input::GetCursorPos(x, y);
        plat::input::ScreenToClient(x, y);
        return x == 50 && y == 60 ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "1: the mouse did not start at the pointer, 2: no window";
}
