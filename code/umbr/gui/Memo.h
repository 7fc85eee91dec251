#pragma once
#include "umbr/gui/ChildLink.h"
#include "umbr/gui/Editbox.h"
#include "umbr/gui/History.h"

#include <memory>
#include <string>
#include <vector>

namespace GUI {

class Scrollbar;

// The multi-line text input: the edit box's text, caret, selection, filter,
// clipboard and keys, laid out in lines (word wrap by the memo's width) that
// are rebuilt whenever text, font or size change, with caret moves by line
// and page, scroll bars (<name>_auto_hscroll, <name>_auto_vscroll) that
// follow the caret, and undo and redo of edits once "HistorySize" is above 0.
class Memo : public Editbox {
public:
    // One laid-out line: characters start..end of the text (a line feed that
    // ends the line belongs to it) and their copy.
    struct Line {
        uint32_t start = 0;
        uint32_t end = 0;
        std::u16string text;
    };

    explicit Memo(const std::string& name);
    ~Memo() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    // Adopts the scroll bars and follows them.
    void Initialize() override;
    void DrawSelf() override;
    // Lays the text out when needed, then the caret blink.
    void UpdateSelf(float dt) override;
    // A notch scrolls by one line.
    void OnMouseWheel(MouseEventArgs& args) override;
    // Undo, redo, Enter, line and page moves; then the edit box's keys.
    void OnKeyDown(KeybEventArgs& args) override;
    void OnTextChanged(WidgetEventArgs& args) override;
    void OnFontChanged(WidgetEventArgs& args) override;
    void OnSized(WidgetEventArgs& args) override;

    // The edit box's, then the caret's line and column are scrolled into view.
    void SetCaret(uint32_t index) override;
    // Line feeds pass the filter; only a maximum length limits. Recorded.
    bool InsertChar(char16_t c) override;
    // Recorded with a history.
    void EraseText(uint32_t index, uint32_t count) override;
    // One undo step for the whole paste.
    void Paste() override;
    // To the start or the end of the caret's line.
    void MoveHome(int32_t modifiers) override;
    void MoveEnd(int32_t modifiers) override;
    virtual bool OnHorzScroll(const EventArgs& args);
    virtual bool OnVertScroll(const EventArgs& args);

    // Above 0: a history with that many steps (low 16 bits); else none.
    void SetHistorySize(int32_t size);
    History* GetHistory() const { return m_history.get(); }
    // The line holding a character index (the end of the text is on the last
    // line); -1 when none.
    int32_t LineOfChar(uint32_t index) const;
    // Caret up or down by lines, keeping its column where the line allows.
    void MoveLines(int32_t modifiers, int32_t delta);
    void RebuildLayout();
    void ScrollToLine(int32_t line);
    void ScrollToColumn(uint32_t index);

    const std::vector<Line>& GetLines() const { return m_lines; }
    float GetDocumentHeight() const { return m_documentHeight; }
    float GetWidestLine() const { return m_widestLine; }
    bool IsLayoutDirty() const { return m_layoutDirty; }
    float GetHorzOffset() const { return m_horzOffset; }
    float GetVertOffset() const { return m_vertOffset; }
    // The font's line height at the memo's size, plus the line spacing.
    float GetLineHeight() const;
    bool IsWordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wrap);
    float GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    Scrollbar* GetHorzScrollbar() const;
    Scrollbar* GetVertScrollbar() const;

private:
    friend class HistoryInsertTextEvent;

    // Quiet edits of the history: neither recorded nor reported.
    void PlaceText(uint32_t index, std::u16string_view text);
    void RemoveText(uint32_t index, uint32_t count);
    // "TextChanged" of the widget, without touching the layout.
    void RaiseTextChanged();
    bool IsRecording() const { return m_history && !m_recordingSuspended; }
    // The selection after a move by line from old caret k over the old
    // selection s..e; atEnd for moves to the end.
    void SelectAfterLineMove(uint32_t k, uint32_t s, uint32_t e, int32_t modifiers, bool atEnd);
    void SyncScrollbar(Scrollbar* bar, float size);
    void WalkLines(aFont* font);
    void ScrollBy(float delta);

    std::vector<Line> m_lines;
    float m_documentHeight = 0.f;
    float m_widestLine = 0.f;
    bool m_layoutDirty = false;
    float m_horzOffset = 0.f;
    float m_vertOffset = 0.f;
    ChildLink m_horzScroll;
    ChildLink m_vertScroll;
    bool m_wordWrap = true;
    float m_lineSpacing = 0.f;
    std::unique_ptr<History> m_history;
    bool m_recordingSuspended = false;

    Property m_pLineSpacing, m_pWordWrap, m_pHistorySize;
};

} // namespace GUI
