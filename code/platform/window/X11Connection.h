#pragma once

// Losing the X server (logout, a crashed or stopped server) makes Xlib call
// exit() from inside a drawing call, which runs every static destructor while
// the game's objects are still alive. Once a window is on X11, a lost
// connection ends the process at once instead, with one line on stderr.
namespace plat::x11 {
void EndProcessOnLostDisplay();
} // namespace plat::x11
