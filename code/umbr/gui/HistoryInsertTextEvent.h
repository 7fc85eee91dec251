#pragma once
#include "umbr/gui/History.h"

#include <cstdint>
#include <string>

namespace GUI {

class Memo;

// A piece of text put into a memo or taken out of it: toggling removes it
// when it is there and puts it back when it is not.
class HistoryInsertTextEvent : public History::HistoryEvent {
public:
    // The text is in the memo at construction.
    HistoryInsertTextEvent(Memo* memo, int32_t position, std::u16string text, bool selectWhenPutBack);
    ~HistoryInsertTextEvent() override;

    // Answers whether the text is in the memo now.
    bool Toggle() override;

    int32_t GetPosition() const { return m_position; }
    const std::u16string& GetText() const { return m_text; }
    bool IsPresent() const { return m_present; }

private:
    int32_t m_position;
    std::u16string m_text;
    Memo* m_memo;
    bool m_selectWhenPutBack;
    bool m_present = true;
};

} // namespace GUI
