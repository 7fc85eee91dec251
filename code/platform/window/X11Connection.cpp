#include "platform/window/X11Connection.h"

#include <SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <csignal>
#include <unistd.h>
#endif

#include <cstring>

namespace plat::x11 {
#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
int OnLostDisplay(Display*)
{
    static const char text[] = "Connection to the display lost.\n";
    [[maybe_unused]] ssize_t n = ::write(2, text, sizeof text - 1);
    _exit(1);
}
} // namespace

void EndProcessOnLostDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) {
        // A write to a dead server would otherwise end the process by
        // SIGPIPE before Xlib reports the lost connection.
        std::signal(SIGPIPE, SIG_IGN);
        XSetIOErrorHandler(OnLostDisplay);
    }
}
#else
void EndProcessOnLostDisplay() {}
#endif
} // namespace plat::x11
