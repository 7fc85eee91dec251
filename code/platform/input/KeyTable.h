#pragma once
#include <cstdint>

// The engine's key numbers (the DirectInput key codes) and their mapping from
// SDL scancodes.
namespace plat::input {

namespace key {
constexpr uint8_t Escape = 0x01;
constexpr uint8_t Enter = 0x1C;
constexpr uint8_t LeftCtrl = 0x1D;
constexpr uint8_t LeftShift = 0x2A;
constexpr uint8_t RightShift = 0x36;
constexpr uint8_t LeftAlt = 0x38;
constexpr uint8_t Space = 0x39;
constexpr uint8_t RightCtrl = 0x9D;
constexpr uint8_t PrintScreen = 0xB7;
constexpr uint8_t RightAlt = 0xB8;
} // namespace key

// Key number of an SDL scancode; 0 for a scancode without one.
uint8_t KeyFromScancode(int scancode);
// The main SDL scancode of a key number; 0 when none maps to it.
int ScancodeFromKey(uint8_t key);

} // namespace plat::input
