#pragma once
#include <cstdint>

// Builds SDL events and hands them to plat::input::Feed, as the event pump
// would: for tests and scripted runs.
namespace plat::input::inject {

// Key by the engine's key number.
void KeyDown(uint8_t key);
void KeyUp(uint8_t key);
// Key by SDL scancode.
void ScancodeDown(int scancode);
void ScancodeUp(int scancode);
// Pointer motion to a position in window pixels.
void MouseMove(int x, int y);
// Button 0 left, 1 right, 2 middle, 3 first extra.
void MouseButton(int button, bool down);
// Wheel notches, positive away from the user.
void Wheel(int notches);
void FocusLost();
void FocusGained();
// Sets the toggle state of the lock keys.
void SetLockKeys(bool capsLock, bool numLock, bool scrollLock);

} // namespace plat::input::inject
