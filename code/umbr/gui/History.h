#pragma once
#include <cstdint>
#include <list>
#include <memory>

namespace GUI {

// Undo and redo of edits: two lists of events, newest first. The undo list
// keeps at most `limit` events; a new edit empties the redo list.
class History {
public:
    // One edit that can be taken back and done again.
    class HistoryEvent {
    public:
        virtual ~HistoryEvent();
        // Undoes or redoes the edit, whichever is due.
        virtual bool Toggle() = 0;
    };

    enum List { UndoList, RedoList };

    History();
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    void SetLimit(uint16_t limit) { m_limit = limit; }
    uint16_t GetLimit() const { return m_limit; }
    // The event becomes the newest undo step; past the limit the oldest one
    // goes (one per call); the redo list is emptied.
    void AddEvent(std::unique_ptr<HistoryEvent> event);
    void Undo();
    void Redo();
    // Deletes the events of one list.
    void Clear(List list);
    size_t GetUndoCount() const { return m_undo.size(); }
    size_t GetRedoCount() const { return m_redo.size(); }

private:
    std::list<std::unique_ptr<HistoryEvent>> m_undo;
    std::list<std::unique_ptr<HistoryEvent>> m_redo;
    uint16_t m_limit = 64;
};

} // namespace GUI
