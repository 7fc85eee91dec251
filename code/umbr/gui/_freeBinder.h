#pragma once
#include "umbr/gui/SubscriberInterface.h"

namespace GUI {

// A handler that is a free function.
class _freeBinder : public SubscriberInterface {
public:
    using Function = bool (*)(const EventArgs&);

    explicit _freeBinder(Function function) : m_function(function) {}
    bool operator()(const EventArgs& args) const override { return m_function(args); }

private:
    Function m_function;
};

} // namespace GUI
