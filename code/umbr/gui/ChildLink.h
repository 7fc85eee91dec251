#pragma once
#include "umbr/gui/Widget.h"

#include <optional>
#include <string>
#include <vector>

namespace GUI {

// A part of a composite widget found among its descendants (the thumb of a
// scroll bar, the field of a spinner): observed, never owned. It reads as null
// once that widget is destroyed, and the subscriptions made through it end
// when the link is reset or destroyed.
class ChildLink {
public:
    ChildLink() = default;
    ~ChildLink() { Reset(); }
    ChildLink(const ChildLink&) = delete;
    ChildLink& operator=(const ChildLink&) = delete;

    // Forgets the previous widget and its subscriptions.
    void Set(Widget* widget);
    void Reset();
    Widget* Get() const { return m_life && m_life->Alive() ? m_widget : nullptr; }
    Widget* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <class T>
    void Subscribe(const std::string& event, bool (T::*function)(const EventArgs&), T* object)
    {
        if (Widget* w = Get())
            m_connections.push_back(w->SubscribeEvent(event, function, object));
    }

private:
    Widget* m_widget = nullptr;
    std::optional<Widget::Guard> m_life;
    std::vector<EventConnectionPtr> m_connections;
};

} // namespace GUI
