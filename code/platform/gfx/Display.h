#pragma once
#include "platform/gfx/Format.h"
#include "platform/gfx/Types.h"

#include <string>
#include <vector>

// The desktop the game runs on: its mode, the usable work area and the list of
// display modes. Full screen never switches modes (a desktop-size window shows
// the picture), so the list is for the log and the engine's mode choice.
namespace plat::gfx::display {

struct Mode {
    int width = 0;
    int height = 0;
    int refreshRate = 0; // 0 when the system does not say
    Format format = Format::X8R8G8B8;
    bool operator==(const Mode&) const = default;
};

// Starts the video layer when needed; false when there is no display at all.
bool Init();
// Why the last Init failed, in the video layer's words; empty after a success.
std::string InitError();
// False when no display can be read.
bool DesktopMode(Mode& mode);
// The desktop less panels and docks.
Rect WorkArea();
// Each mode of the first display, reported as X8R8G8B8 and as R5G6B5.
std::vector<Mode> Modes();
// The video driver's name ("x11", "wayland", "offscreen", ...).
std::string DriverName();
// Version of the video layer (major, minor, patch).
void DriverVersion(int& major, int& minor, int& patch);

// Test hook: a desktop of that size and work area in place of the real one
// (nullptr restores the real display).
struct Override {
    Mode desktop;
    Rect workArea;
};
void SetOverride(const Override* fake);

} // namespace plat::gfx::display
