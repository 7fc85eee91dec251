/*
 * Turns each call into a zero-filled SDL event and passes it straight to Feed, so the input state
 * has changed by the time the call returns and SDL's own queue takes no part. The last injected
 * pointer position is kept between calls, to derive relative motion and to place button events.
 * Lock keys go another way: they are written into SDL's modifier state, with no event.
 */
#include "platform/input/Inject.h"

#include "platform/input/Input.h"
#include "platform/input/KeyTable.h"

#include <SDL.h>

namespace plat::input::inject {
namespace {

// Unaffected by SetCursorPos or Reset in Input.cpp. MouseMove(10, 5) and then MouseMove(13, 4)
// sends a relative motion of 3, -1.
int g_x = 0;
int g_y = 0;

void Key(int scancode, bool down)
{
    // The repeat field stays 0, so Feed records a key event even for a second down of a held key.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    e.key.keysym.mod = static_cast<Uint16>(SDL_GetModState());
    Feed(e);
}

void Window(uint8_t event)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    Feed(e);
}

} // namespace

void KeyDown(uint8_t key) { Key(ScancodeFromKey(key), true); }
void KeyUp(uint8_t key) { Key(ScancodeFromKey(key), false); }
void ScancodeDown(int scancode) { Key(scancode, true); }
void ScancodeUp(int scancode) { Key(scancode, false); }

void MouseMove(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = x - g_x;
    e.motion.yrel = y - g_y;
    g_x = x;
    g_y = y;
    Feed(e);
}

void MouseButton(int button, bool down)
{
    static const Uint8 Buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE,
                                     SDL_BUTTON_X1};
    if (button < 0 || button > 3)
        return;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = Buttons[button];
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = g_x;
    e.button.y = g_y;
    Feed(e);
}

void Wheel(int notches)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Feed(e);
}

void FocusLost() { Window(SDL_WINDOWEVENT_FOCUS_LOST); }
void FocusGained() { Window(SDL_WINDOWEVENT_FOCUS_GAINED); }

void SetLockKeys(bool capsLock, bool numLock, bool scrollLock)
{
    // Replaces just the three lock bits; held Shift, Ctrl or Alt bits survive.
    int mod = SDL_GetModState() & ~(KMOD_CAPS | KMOD_NUM | KMOD_SCROLL);
    if (capsLock)
        mod |= KMOD_CAPS;
    if (numLock)
        mod |= KMOD_NUM;
    if (scrollLock)
        mod |= KMOD_SCROLL;
    SDL_SetModState(static_cast<SDL_Keymod>(mod));
}

} // namespace plat::input::inject
