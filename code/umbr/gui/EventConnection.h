#pragma once
#include "umbr/gui/SubscriberInterface.h"

#include <memory>

namespace GUI {

class Event;

// One subscription, shared by the event and whoever subscribed. The event
// clears `event` when the subscription ends (unsubscribed, replaced, or the
// event destroyed with its widget), so a kept connection is skipped safely.
class EventConnection {
public:
    EventConnection(Event* e, std::shared_ptr<SubscriberInterface> s) : event(e), subscriber(std::move(s)) {}

    // Unsubscribes when still connected.
    void Disconnect();
    bool IsConnected() const { return event != nullptr; }

    Event* event = nullptr;
    std::shared_ptr<SubscriberInterface> subscriber;
};

using EventConnectionPtr = std::shared_ptr<EventConnection>;

} // namespace GUI
