#include "umbr/gui/Event.h"

#include <vector>

namespace GUI {

Event::Event(std::string name) : m_name(std::move(name)) {}

Event::~Event()
{
    for (auto& [key, connection] : m_subscribers)
        connection->event = nullptr;
}

EventConnectionPtr Event::Subscribe(std::shared_ptr<SubscriberInterface> subscriber)
{
    auto connection = std::make_shared<EventConnection>(this, subscriber);
    EventConnectionPtr& slot = m_subscribers[subscriber.get()];
    if (slot)
        slot->event = nullptr;
    slot = connection;
    return connection;
}

void Event::Unsubscribe(const SubscriberInterface* subscriber)
{
    auto it = m_subscribers.find(subscriber);
    if (it == m_subscribers.end())
        return;
    it->second->event = nullptr;
    m_subscribers.erase(it);
}

void Event::Fire(EventArgs& args)
{
    if (m_subscribers.empty())
        return;
    // The handlers may change the map or destroy this event: walk a copy, and
    // skip connections that ended meanwhile. Nothing of this object is touched
    // after a handler has run.
    std::vector<EventConnectionPtr> connections;
    connections.reserve(m_subscribers.size());
    for (auto& [key, connection] : m_subscribers)
        connections.push_back(connection);
    for (const EventConnectionPtr& connection : connections) {
        if (!connection->event)
            continue;
        std::shared_ptr<SubscriberInterface> subscriber = connection->subscriber;
        if ((*subscriber)(args))
            args.handled = true;
    }
}

} // namespace GUI
