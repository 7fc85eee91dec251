#pragma once
#include "umbr/gui/WidgetEventArgs.h"

#include <cstdint>

namespace GUI {

// A mouse event: x and y relative to the widget's top-left corner on the screen,
// dx and dy the pointer motion since the previous frame.
class MouseEventArgs : public WidgetEventArgs {
public:
    enum Button { Left = 0, Right = 1, Middle = 2, None = 3 };

    MouseEventArgs() = default;
    explicit MouseEventArgs(Widget* w) : WidgetEventArgs(w) {}

    int32_t modifiers = 0; // shift 1, ctrl 2, alt 4, caps lock 8, scroll lock 16, num lock 32
    int32_t button = Left;
    float wheel = 0.f; // notches this frame
    int32_t x = 0;
    int32_t y = 0;
    int32_t dx = 0;
    int32_t dy = 0;
};

} // namespace GUI
