#pragma once

// What the journal frame needs of the journal room: drawing itself into the
// frame's "journal" window and whether the journal has pages.
class CJournalRoomView {
public:
    virtual ~CJournalRoomView() = default;
    virtual void Render() = 0;
    virtual bool HasJournalPages() const = 0;
};
