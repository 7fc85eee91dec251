#pragma once
#include "umbr/gui/EventArgs.h"

namespace GUI {

class Widget;

// An event about one widget.
class WidgetEventArgs : public EventArgs {
public:
    WidgetEventArgs() = default;
    explicit WidgetEventArgs(Widget* w) : widget(w) {}
    Widget* widget = nullptr;
};

} // namespace GUI
