/*
 * Routes subscriptions and firings by name to the events the set owns. SubscribeEvent and
 * LaunchEvent both look the event up with GetEvent, so AddEvent must have run for that name first.
 */
#include "umbr/gui/EventSet.h"

#include "umbr/kernel/a_log.h"

namespace GUI {

namespace {
bool Unhandled(const EventArgs&) { return false; }
} // namespace

EventSet::~EventSet() = default;

void EventSet::AddEvent(const std::string& name)
{
    if (m_events.count(name)) {
        a_log("EventSet::AddEvent - event %s already exists", name.c_str());
        return;
    }
    m_events.emplace(name, std::make_unique<Event>(name));
}

EventConnectionPtr EventSet::SubscribeEvent(const std::string& name, std::shared_ptr<SubscriberInterface> subscriber)
{
    Event* event = GetEvent(name);
    if (!event) {
        a_log("EventSet::SubscribeEvent - event %s not found", name.c_str());
        // Not null, so a caller can keep the connection and call Disconnect or IsConnected on it
        // like a real one; with no event behind it, Disconnect does nothing.
        return std::make_shared<EventConnection>(nullptr, std::make_shared<_freeBinder>(&Unhandled));
    }
    return event->Subscribe(std::move(subscriber));
}

void EventSet::LaunchEvent(const std::string& name, EventArgs& args)
{
    Event* event = GetEvent(name);
    if (!event) {
        a_log("EventSet::LaunchEvent - event '%s' not found", name.c_str());
        return;
    }
    event->Fire(args);
}

Event* EventSet::GetEvent(const std::string& name) const
{
    auto it = m_events.find(name);
    return it == m_events.end() ? nullptr : it->second.get();
}

} // namespace GUI
