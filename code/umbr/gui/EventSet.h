#pragma once
#include "umbr/gui/Event.h"
#include "umbr/gui/_freeBinder.h"
#include "umbr/gui/_memberBinder.h"
#include "umbr/kernel/aFileServer.h"

#include <map>
#include <memory>
#include <string>

namespace GUI {

// Named events of an object (names without regard to case), owned by the set.
class EventSet {
public:
    EventSet() = default;
    virtual ~EventSet();
    EventSet(const EventSet&) = delete;
    EventSet& operator=(const EventSet&) = delete;

    // A duplicate name is logged and the first event kept.
    void AddEvent(const std::string& name);
    // An unknown name is logged and answered with a placeholder connection
    // (event null) around a handler that returns false.
    EventConnectionPtr SubscribeEvent(const std::string& name, std::shared_ptr<SubscriberInterface> subscriber);
    EventConnectionPtr SubscribeEvent(const std::string& name, _freeBinder::Function function)
    {
        return SubscribeEvent(name, std::make_shared<_freeBinder>(function));
    }
    template <class T>
    EventConnectionPtr SubscribeEvent(const std::string& name, bool (T::*function)(const EventArgs&), T* object)
    {
        return SubscribeEvent(name, std::make_shared<_memberBinder<T>>(function, object));
    }
    // An unknown name is logged and calls nothing.
    void LaunchEvent(const std::string& name, EventArgs& args);
    // The event or null, without a log line.
    Event* GetEvent(const std::string& name) const;

private:
    std::map<std::string, std::unique_ptr<Event>, aCaselessLess> m_events;
};

} // namespace GUI
