#pragma once
#include <cstdint>
#include <string_view>

namespace GUI {

// Keywords of the GUI scripts, compared without regard to case.

// "left" 0, "center" 1, "right" 2; anything else 0.
int32_t ParseHorizontalAlign(std::string_view text);
// "top" 0, "center" 1, "bottom" 2; anything else 0.
int32_t ParseVerticalAlign(std::string_view text);
// "none" 1, "stretch" 2, "tile" 3; anything else 0.
int32_t ParseFillType(std::string_view text);

// A hot key written as modifier words and a key name joined by bars or blanks
// ("ctrl|s", "shift alt f4"): modifier bits shift 1, ctrl 2, alt 4 and the key
// code. An unknown key name gives key 0 (no hot key).
void ParseHotkey(std::string_view text, int32_t& key, int32_t& modifiers);
// The key code of a key name; 0 when the name is unknown.
int32_t HotkeyCode(std::string_view name);

} // namespace GUI
