#pragma once
// Runs a test body in a child process that opens a 320 x 240 window on an X
// server, so that the X connection outlives nothing; the child's exit code:
// the body's answer, 2 without a window, -1 when it did not end normally.
#include "platform/window/Window.h"
#include "platform/window/X11Fullscreen.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testkit {

template <class Body> // int(const plat::x11::Geometry& client)
int InWindowChild(const std::string& display, Body body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        auto window = plat::Window::Create({"Vorn", 320, 240, true, false, false, false});
        plat::x11::Geometry client;
        if (!window || !plat::x11::NativeGeometry(window->Native(), client))
            _exit(2);
        _exit(body(client));
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace testkit
