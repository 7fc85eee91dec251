/*
 * Moves edits between the fronts of the two lists, toggling each on the way, so that Undo and Redo
 * mirror each other and the newest step comes first.
 */
#include "umbr/gui/History.h"

namespace GUI {

History::HistoryEvent::~HistoryEvent() = default;

History::History() = default;

History::~History() = default;

void History::AddEvent(std::unique_ptr<HistoryEvent> event)
{
    if (!event)
        return;
    m_undo.push_front(std::move(event));
    if (m_undo.size() > m_limit)
        m_undo.pop_back();
    m_redo.clear();
}

void History::Undo()
{
    if (m_undo.empty())
        return;
    std::unique_ptr<HistoryEvent> event = std::move(m_undo.front());
    m_undo.pop_front();
    // The event is in neither list while it toggles; it joins the other one afterwards.
    event->Toggle();
    m_redo.push_front(std::move(event));
}

void History::Redo()
{
    if (m_redo.empty())
        return;
    std::unique_ptr<HistoryEvent> event = std::move(m_redo.front());
    m_redo.pop_front();
    event->Toggle();
    m_undo.push_front(std::move(event));
}

void History::Clear(List list) { (list == UndoList ? m_undo : m_redo).clear(); }

} // namespace GUI
