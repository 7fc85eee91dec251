#pragma once

namespace GUI {

// Arguments of one firing, built by the caller; subscribers OR their answers
// into handled.
class EventArgs {
public:
    virtual ~EventArgs() = default;
    bool handled = false;
};

} // namespace GUI
