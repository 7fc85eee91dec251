#pragma once
#include "umbr/gui/EventArgs.h"
#include "umbr/gui/EventConnection.h"

#include <map>
#include <memory>
#include <string>

namespace GUI {

// A named event with its subscribers, called in the order of the subscriber
// objects' addresses. One connection per subscriber object.
class Event {
public:
    explicit Event(std::string name);
    virtual ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    const std::string& GetName() const { return m_name; }
    size_t GetSubscriberCount() const { return m_subscribers.size(); }

    // A second subscription of the same object replaces the first.
    EventConnectionPtr Subscribe(std::shared_ptr<SubscriberInterface> subscriber);
    // Ends the subscriber's connection, if any; the subscriber object lives on
    // while someone else holds it.
    void Unsubscribe(const SubscriberInterface* subscriber);
    // Calls every subscriber, ORing their answers into args.handled. A handler
    // may unsubscribe others (they are not called any more), subscribe new ones
    // (called from the next firing) or destroy the widget that owns the event.
    void Fire(EventArgs& args);

private:
    std::string m_name;
    std::map<const SubscriberInterface*, EventConnectionPtr> m_subscribers;
};

} // namespace GUI
