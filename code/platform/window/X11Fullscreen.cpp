/*
 * Makes a window fill its display, and puts it back, on X11 servers where no window manager
 * handles full screen. Each operation first gets the X handles from SDL, then checks the root
 * window for a manager that supports full screen, and steps aside if there is one. CoverDisplay
 * reports the geometry it replaced, and the caller keeps it for RestoreWindowed. Builds without
 * X11 support get versions that just return false.
 */
#include "platform/window/X11Fullscreen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <cstring>

namespace plat::x11 {
#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
struct Native {
    Display* display = nullptr;
    ::Window window = 0;
};

bool GetNative(SDL_Window* window, Native& native)
{
    // Asking SDL for the window-system handles sets an error off X11: look at the driver first.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!window || !driver || std::strcmp(driver, "x11") != 0)
        return false;
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to learn its layout, so it must be filled in before
    // the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    native.display = info.info.x11.display;
    native.window = info.info.x11.window;
    return native.display && native.window;
}

::Window RootOf(const Native& native)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(native.display, native.window, &attributes))
        return DefaultRootWindow(native.display);
    return attributes.root;
}

// A window manager is running when someone redirects the root's children, and
// it makes windows full screen when it lists _NET_WM_STATE_FULLSCREEN as supported.
bool ManagerHandlesFullscreen(Display* display, ::Window root)
{
    XWindowAttributes attributes;
    // X lets only one client at a time select SubstructureRedirect on a window, and a window
    // manager needs it on the root. all_event_masks covers the selections of all clients.
    if (!XGetWindowAttributes(display, root, &attributes) || !(attributes.all_event_masks & SubstructureRedirectMask))
        return false;
    // With True the atom is looked up but not created; a missing one means that no client has ever
    // named it on this server.
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (supported == None || fullscreen == None)
        return false;
    bool found = false;
    long offset = 0;
    for (;;) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Offset and length count 32-bit units, while the remainder comes back in bytes. With 1500
        // atoms the first read returns 1024 and leaves 1904 bytes; the second, at offset 1024,
        // returns the last 476 and leaves 0.
        if (XGetWindowProperty(display, root, supported, offset, 1024, False, XA_ATOM, &type, &format, &count, &after,
                               &data) != Success)
            break;
        if (data && type == XA_ATOM && format == 32) {
            // 32-bit properties come as an array of long.
            const long* atoms = reinterpret_cast<const long*>(data);
            for (unsigned long i = 0; i < count && !found; ++i)
                found = Atom(atoms[i]) == fullscreen;
        }
        if (data)
            XFree(data);
        if (found || after == 0 || count == 0 || format != 32)
            break;
        offset += long(count);
    }
    return found;
}

bool Read(const Native& native, Geometry& geometry)
{
    // Waits until the server has handled earlier requests, so that the geometry read next includes
    // them.
    XSync(native.display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(native.display, native.window, &attributes))
        return false;
    ::Window child = 0;
    // The position in the attributes is relative to the parent window; translating the window's
    // own corner (0, 0) gives root coordinates.
    if (!XTranslateCoordinates(native.display, native.window, attributes.root, 0, 0, &geometry.x, &geometry.y, &child))
        return false;
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return true;
}

bool Ours(SDL_Window* window, Native& native)
{
    return GetNative(window, native) && !ManagerHandlesFullscreen(native.display, RootOf(native));
}
} // namespace

bool NativeGeometry(SDL_Window* window, Geometry& geometry)
{
    Native native;
    return GetNative(window, native) && Read(native, geometry);
}

bool FullscreenIsOurs(SDL_Window* window)
{
    Native native;
    return Ours(window, native);
}

bool CoverDisplay(SDL_Window* window, Geometry& before)
{
    if (!window)
        return false;
    const Uint32 flags = SDL_GetWindowFlags(window);
    // Acts only once SDL itself counts the window as desktop full screen and visible.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN_DESKTOP || (flags & SDL_WINDOW_HIDDEN))
        return false;
    Native native;
    if (!Ours(window, native))
        return false;
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        return false;
    const Geometry screen{bounds.x, bounds.y, bounds.w, bounds.h};
    Geometry now;
    // A window that already fills the display counts as not covered, which keeps the caller's
    // earlier geometry intact.
    if (!Read(native, now) || now == screen)
        return false;
    // With nobody redirecting the request the server applies it at once, and
    // SDL's later ConfigureNotify matches the size it already counts on.
    XMoveResizeWindow(native.display, native.window, screen.x, screen.y, unsigned(screen.width), unsigned(screen.height));
    XRaiseWindow(native.display, native.window);
    XSync(native.display, False);
    // Written only on success; on a false return the caller's value is unchanged.
    before = now;
    return true;
}

bool RestoreWindowed(SDL_Window* window, const Geometry& windowed)
{
    // An empty size means that no geometry was remembered.
    if (!window || windowed.width <= 0 || windowed.height <= 0)
        return false;
    const Uint32 flags = SDL_GetWindowFlags(window);
    // SDL_WINDOW_FULLSCREEN is also part of the desktop variant, so this one bit catches both
    // kinds of full screen.
    if ((flags & SDL_WINDOW_FULLSCREEN) || (flags & SDL_WINDOW_HIDDEN))
        return false;
    Native native;
    Geometry now;
    // Nothing is sent when the window is already back in place, for example because SDL restored
    // it itself.
    if (!Ours(window, native) || !Read(native, now) || now == windowed)
        return false;
    // Through SDL, so that its own idea of the window follows.
    SDL_SetWindowSize(window, windowed.width, windowed.height);
    SDL_SetWindowPosition(window, windowed.x, windowed.y);
    return true;
}
#else
bool NativeGeometry(SDL_Window*, Geometry&) { return false; }
bool FullscreenIsOurs(SDL_Window*) { return false; }
bool CoverDisplay(SDL_Window*, Geometry&) { return false; }
bool RestoreWindowed(SDL_Window*, const Geometry&) { return false; }
#endif

} // namespace plat::x11
