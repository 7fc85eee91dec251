#pragma once
#include "umbr/gui/WidgetEventArgs.h"

#include <cstdint>

namespace GUI {

// A keyboard event: the key code, the modifier bits and the character the key
// types under them (0 when none).
class KeybEventArgs : public WidgetEventArgs {
public:
    KeybEventArgs() = default;
    explicit KeybEventArgs(Widget* w) : WidgetEventArgs(w) {}

    int32_t modifiers = 0;
    int32_t key = 0;
    uint8_t character = 0;
};

} // namespace GUI
