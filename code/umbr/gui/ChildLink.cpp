#include "umbr/gui/ChildLink.h"

namespace GUI {

void ChildLink::Set(Widget* widget)
{
    Reset();
    m_widget = widget;
    if (widget)
        m_life.emplace(widget);
}

void ChildLink::Reset()
{
    // A connection whose event died with its widget is already ended.
    for (EventConnectionPtr& connection : m_connections)
        if (connection)
            connection->Disconnect();
    m_connections.clear();
    m_widget = nullptr;
    m_life.reset();
}

} // namespace GUI
