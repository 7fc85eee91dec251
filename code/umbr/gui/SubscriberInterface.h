#pragma once
#include "umbr/gui/EventArgs.h"

namespace GUI {

// A handler of an event: answers true when it handled the event.
class SubscriberInterface {
public:
    virtual bool operator()(const EventArgs& args) const = 0;
    virtual ~SubscriberInterface() = default;
};

} // namespace GUI
