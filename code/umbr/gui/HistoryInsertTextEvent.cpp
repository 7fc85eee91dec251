/*
 * Replays one text edit on a memo, in either direction, for the undo history. Each Toggle edits
 * the text, rebuilds the layout, sets selection and caret, flips m_present and then reports the
 * change.
 */
#include "umbr/gui/HistoryInsertTextEvent.h"

#include "umbr/gui/Memo.h"

#include <algorithm>

namespace GUI {

HistoryInsertTextEvent::HistoryInsertTextEvent(Memo* memo, int32_t position, std::u16string text,
                                               bool selectWhenPutBack)
    : m_position(position), m_text(std::move(text)), m_memo(memo), m_selectWhenPutBack(selectWhenPutBack)
{
}

HistoryInsertTextEvent::~HistoryInsertTextEvent() = default;

bool HistoryInsertTextEvent::Toggle()
{
    // A position beyond the text is never applied as it stands.
    const uint32_t length = uint32_t(m_memo->GetText().size());
    const uint32_t position = std::min(uint32_t(std::max(0, m_position)), length);
    const uint32_t size = uint32_t(m_text.size());
    // Tells below whether the memo survived the edit, as it may only be notified while alive.
    Widget::Guard memo(m_memo);
    if (m_present) {
        m_memo->RemoveText(position, size);
        m_memo->RebuildLayout();
        m_memo->SetSelection(position, position);
        m_memo->SetCaret(position);
    } else {
        m_memo->PlaceText(position, m_text);
        m_memo->RebuildLayout();
        // For "abc" at 4 this selects 4 to 7, or leaves an empty selection at 7; the caret goes to
        // 7 either way.
        if (m_selectWhenPutBack)
            m_memo->SetSelection(position, position + size);
        else
            m_memo->SetSelection(position + size, position + size);
        m_memo->SetCaret(position + size);
    }
    m_present = !m_present;
    if (memo)
        m_memo->RaiseTextChanged();
    return m_present;
}

} // namespace GUI
