#pragma once

struct SDL_Window;

// Desktop-size full screen on an X server without a window manager.
//
// SDL's X11 backend asks the window manager for full screen (_NET_WM_STATE)
// and from then on counts the window as desktop-sized, whether or not anyone
// answered. On a bare X server (Xvfb, a kiosk session) nobody does: the X
// window keeps its place and size while SDL renders for the whole display,
// so only the top-left part of the picture is seen. These helpers put the X
// window where SDL believes it is. They do nothing on other video drivers and
// when a window manager that handles full screen is running.
namespace plat::x11 {

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Geometry&) const = default;
};

// Where the X window really is, in root coordinates; false off X11.
bool NativeGeometry(SDL_Window* window, Geometry& geometry);

// True when the window is on X11 and no running window manager handles
// _NET_WM_STATE_FULLSCREEN: full screen is then ours to make.
bool FullscreenIsOurs(SDL_Window* window);

// A shown desktop-full-screen window is moved and sized over its display when
// it does not cover it yet. Making an OpenGL renderer gives the SDL window a
// new X window, where SDL placed the first one: cover again after it (the
// presenter switches full screen on once its renderer exists). True when the window was moved; `before` then
// tells where it was (the place SDL still keeps as its windowed one).
bool CoverDisplay(SDL_Window* window, Geometry& before);

// After leaving a full screen made by CoverDisplay: the window goes back to
// where it was before (nobody else restores it). True when it was moved.
bool RestoreWindowed(SDL_Window* window, const Geometry& windowed);

} // namespace plat::x11
