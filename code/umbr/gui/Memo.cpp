// Sections: construction and settings; parts; notifications and scrolling; layout; caret; editing;
// keys; drawing.
#include "umbr/gui/Memo.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aGDI.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/HistoryInsertTextEvent.h"
#include "umbr/gui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace GUI {

namespace {

constexpr char16_t LineFeed = 10;
constexpr int32_t ModShift = 1;
constexpr int32_t ModCtrl = 2;

enum Key : int32_t {
    KeyBackspace = 14,
    KeyY = 21,
    KeyEnter = 28,
    KeyZ = 44,
    KeyC = 46,
    KeyV = 47,
    KeyHome = 199,
    KeyUp = 200,
    KeyPageUp = 201,
    KeyEnd = 207,
    KeyDown = 208,
    KeyPageDown = 209,
    KeyDelete = 211,
};

} // namespace

// --- construction and settings ---------------------------------------------

Memo::Memo(const std::string& name) : Editbox(name)
{
    AddProperty("LineSpacing", &m_pLineSpacing);
    AddProperty("WordWrap", &m_pWordWrap);
    AddProperty("HistorySize", &m_pHistorySize);
    AddEvent("RebuildLayout");
}

Memo::~Memo()
{
    // Scroll bar handlers end before the memo goes.
    m_horzScroll.Reset();
    m_vertScroll.Reset();
}

// Properties that were not set are passed over, so their members keep the defaults.
void Memo::EndFillProperties()
{
    Editbox::EndFillProperties();
    if (m_pLineSpacing.isSet)
        SetLineSpacing(m_pLineSpacing.GetFloat());
    if (m_pWordWrap.isSet)
        SetWordWrap(m_pWordWrap.GetBool());
    if (m_pHistorySize.isSet)
        SetHistorySize(m_pHistorySize.GetInt());
}

const char* Memo::GetTypeName() const { return "Memo"; }

bool Memo::IsType(std::string_view type) const { return type == "Memo" || type == "Editbox"; }

// A changed setting just marks the layout; the next UpdateSelf or caret move rebuilds it, so
// several changes cost one rebuild.
void Memo::SetWordWrap(bool wrap)
{
    if (wrap != m_wordWrap) {
        m_wordWrap = wrap;
        m_layoutDirty = true;
    }
}

void Memo::SetLineSpacing(float spacing)
{
    if (spacing != m_lineSpacing) {
        m_lineSpacing = spacing;
        m_layoutDirty = true;
    }
}

// A new limit keeps the existing history object; zero or less drops it with its recorded steps.
void Memo::SetHistorySize(int32_t size)
{
    if (size > 0) {
        if (!m_history)
            m_history = std::make_unique<History>();
        m_history->SetLimit(uint16_t(size & 0xFFFF));
    } else {
        m_history.reset();
    }
}

Scrollbar* Memo::GetHorzScrollbar() const { return dynamic_cast<Scrollbar*>(m_horzScroll.Get()); }

Scrollbar* Memo::GetVertScrollbar() const { return dynamic_cast<Scrollbar*>(m_vertScroll.Get()); }

// --- parts -----------------------------------------------------------------

void Memo::Initialize()
{
    Editbox::Initialize();
    // The bars are optional: a missing child, or one of another class, gives null, and the memo
    // then does not scroll in that direction.
    m_horzScroll.Set(dynamic_cast<Scrollbar*>(FindChild(GetName() + "_auto_hscroll", true)));
    if (Scrollbar* bar = GetHorzScrollbar()) {
        bar->SetParent(this);
        m_horzScroll.Subscribe("PositionChanged", &Memo::OnHorzScroll, this);
        bar->SetPageSize(float(GetWidth()));
    }
    m_vertScroll.Set(dynamic_cast<Scrollbar*>(FindChild(GetName() + "_auto_vscroll", true)));
    if (Scrollbar* bar = GetVertScrollbar()) {
        bar->SetParent(this);
        m_vertScroll.Subscribe("PositionChanged", &Memo::OnVertScroll, this);
        bar->SetPageSize(float(GetHeight()));
    }
    m_horzOffset = 0.f;
    m_vertOffset = 0.f;
}

// --- notifications and scrolling -------------------------------------------

void Memo::OnTextChanged(WidgetEventArgs& args)
{
    m_layoutDirty = true;
    // A text replaced from outside no longer matches the recorded edits.
    if (!IsChangingText() && m_history) {
        // Recorded steps hold character positions in the old text; replayed on a new one they
        // would edit the wrong places.
        m_history->Clear(History::UndoList);
        m_history->Clear(History::RedoList);
    }
    Editbox::OnTextChanged(args);
}

void Memo::OnFontChanged(WidgetEventArgs& args)
{
    m_layoutDirty = true;
    Editbox::OnFontChanged(args);
}

// Wrapping depends on the width, the page sizes on both dimensions. Setting a page size may run
// handlers, so the base call waits on the guard.
void Memo::OnSized(WidgetEventArgs& args)
{
    m_layoutDirty = true;
    Guard self(this);
    if (Scrollbar* bar = GetHorzScrollbar())
        bar->SetPageSize(float(GetWidth()));
    if (Scrollbar* bar = GetVertScrollbar())
        bar->SetPageSize(float(GetHeight()));
    if (self)
        Editbox::OnSized(args);
}

void Memo::UpdateSelf(float dt)
{
    if (m_layoutDirty)
        RebuildLayout();
    Editbox::UpdateSelf(dt);
}

// The bar holds the scroll position; m_horzOffset is the copy that DrawSelf shifts the text by. A
// negative position is set back to 0 in both.
bool Memo::OnHorzScroll(const EventArgs&)
{
    if (Scrollbar* bar = GetHorzScrollbar()) {
        m_horzOffset = bar->GetPosition();
        if (m_horzOffset < 0.f) {
            bar->SetPosition(0.f);
            m_horzOffset = 0.f;
        }
    }
    return true;
}

bool Memo::OnVertScroll(const EventArgs&)
{
    if (Scrollbar* bar = GetVertScrollbar()) {
        m_vertOffset = bar->GetPosition();
        if (m_vertOffset < 0.f) {
            bar->SetPosition(0.f);
            m_vertOffset = 0.f;
        }
    }
    return true;
}

// Moves the bar, not the offset: m_vertOffset follows through the bar's PositionChanged event.
// Without a vertical bar nothing happens.
void Memo::ScrollBy(float delta)
{
    if (Scrollbar* bar = GetVertScrollbar())
        bar->SetPosition(bar->GetPosition() + delta);
}

void Memo::OnMouseWheel(MouseEventArgs& args)
{
    Guard self(this);
    if (args.wheel < 0.f)
        ScrollBy(GetLineHeight());
    else if (args.wheel > 0.f)
        ScrollBy(-GetLineHeight());
    if (self)
        Editbox::OnMouseWheel(args);
}

// A font line height of 16, size 1.5 and spacing 2 give 26. The result is 0 without a font, and a
// negative spacing can bring it to 0 or below, so code that divides by it checks first.
float Memo::GetLineHeight() const
{
    const aFont* font = GetFont(true);
    return font ? font->getLineHeight() * GetFontSize(true) + m_lineSpacing : 0.f;
}

// --- layout ----------------------------------------------------------------

int32_t Memo::LineOfChar(uint32_t index) const
{
    if (m_lines.empty())
        return -1;
    if (index == m_lines.back().end)
        return int32_t(m_lines.size() - 1);
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].start <= index && index < m_lines[i].end)
            return int32_t(i);
    return -1;
}

// Filters the text, cuts it into lines, fits the scroll bars to them and raises the event. Without
// a font it returns with the layout still dirty, so a later call tries again.
void Memo::RebuildLayout()
{
    aFont* font = MeasureFont();
    if (!font)
        return;
    const std::shared_ptr<aFontDataLoader>& loader = font->getLoader();

    // Characters the font cannot show, and glyphs without advance, go.
    const std::u16string& original = GetText();
    std::u16string text;
    text.reserve(original.size());
    for (char16_t c : original) {
        if (c != LineFeed) {
            const aFontChar* glyph = loader ? loader->findChar(c) : nullptr;
            if (!glyph || glyph->rect.width == 0)
                continue;
        }
        text += c;
    }
    if (text.size() != original.size())
        ChangeText(std::move(text), false);
    // Cleared before the bars and the event, so a handler that changes a setting marks the layout
    // again for the next update.
    m_layoutDirty = false;
    ClampToText();

    WalkLines(font);

    const float lineHeight = GetLineHeight();
    // One spare line is counted below the text: 3 lines of 20 give 80. ScrollToLine uses that room
    // to keep a line free under the caret.
    m_documentHeight = m_lines.empty() ? 0.f : float(m_lines.size() + 1) * lineHeight;
    const float documentWidth = m_widestLine + font->getLineHeight();
    Guard self(this);
    SyncScrollbar(GetHorzScrollbar(), documentWidth);
    if (!self)
        return;
    SyncScrollbar(GetVertScrollbar(), m_documentHeight);
    if (!self)
        return;
    WidgetEventArgs args(this);
    LaunchEvent("RebuildLayout", args);
}

// Cuts the text into lines without gaps: each line starts where the one before ended. Empty text
// gives no lines at all, which DrawSelf treats apart.
void Memo::WalkLines(aFont* font)
{
    const std::shared_ptr<aFontDataLoader>& loader = font->getLoader();
    const std::u16string& text = GetText();
    const size_t length = text.size();
    const float width = float(GetWidth());
    m_lines.clear();
    m_widestLine = 0.f;

    size_t p = 0;
    while (p < length) {
        Line line;
        line.start = uint32_t(p);
        float w = 0.f;
        bool hasSpace = false;
        size_t lastSpace = 0;
        bool endsText = false;
        while (p < length) {
            const char16_t c = text[p];
            if (c == LineFeed) {
                line.text += c;
                ++p;
                endsText = p == length;
                break;
            }
            if (c == u' ') {
                hasSpace = true;
                lastSpace = p;
            }
            const aFontChar* glyph = loader ? loader->findChar(c) : nullptr;
            const float advance = glyph ? float(glyph->rect.width) : 0.f;
            // A glyph as wide as the memo stands alone on its own line.
            if (!m_wordWrap || w + advance < width || line.text.empty()) {
                // Taking at least one character per line moves p on, so the outer loop ends even
                // when the width is 0.
                line.text += c;
                w += advance;
                ++p;
                continue;
            }
            // It does not fit: an unfinished word moves to the next line, the
            // space before it stays at the end of this one.
            if (hasSpace && lastSpace + 1 < p) {
                // With width 60 and glyphs 10 wide, "aaa bbb" stops at index 5, as 50 + 10 is not
                // below 60. The last space is at 3, so 4 characters stay, p goes back to 4 and
                // "bbb" starts the next line.
                const size_t keep = lastSpace + 1 - line.start;
                line.text.erase(keep);
                p = lastSpace + 1;
            }
            break;
        }
        line.end = uint32_t(p);
        // Measured afresh, since w still counts the characters of a word just moved to the next
        // line.
        m_widestLine = std::max(m_widestLine, font->getTextSize(line.text).x);
        m_lines.push_back(std::move(line));
        if (endsText) {
            Line last;
            // For "ab" and a line feed the first line is 0..3 and this empty one 3..4, one past
            // the text. That lets LineOfChar(3) find it, but users of end must clamp to the text
            // size.
            last.start = uint32_t(p);
            last.end = uint32_t(p + 1);
            m_lines.push_back(std::move(last));
            break;
        }
    }
}

// An unchanged size leaves the bar alone, so a rebuild does not disturb its position. The first
// size, coming from 0, keeps the position even with the caret on the last line.
void Memo::SyncScrollbar(Scrollbar* bar, float size)
{
    if (!bar || size == bar->GetDocumentSize())
        return;
    float position = bar->GetPosition();
    if (bar->GetDocumentSize() != 0.f && !m_lines.empty() && LineOfChar(GetCaret()) == int32_t(m_lines.size() - 1))
        position = size; // the caret on the last line: show the end
    Guard self(this);
    bar->SetDocumentSize(size);
    if (self)
        bar->SetPosition(position);
}

void Memo::ScrollToLine(int32_t line)
{
    Scrollbar* bar = GetVertScrollbar();
    if (!bar || !bar->IsVisible(true) || line < 0 || line >= int32_t(m_lines.size()))
        return;
    const float lineHeight = GetLineHeight();
    const float top = float(line) * lineHeight;
    const float d = top - bar->GetPosition();
    const float height = float(GetHeight());
    // A line above the view goes to its top. One too low gets a free line beneath it: with height
    // 100, line height 20 and top 140 the position becomes 80, so the line lies at 60..80 of the
    // view.
    if (d < 0.f)
        bar->SetPosition(top);
    else if (d >= height - lineHeight)
        bar->SetPosition(top - height + 2.f * lineHeight);
}

void Memo::ScrollToColumn(uint32_t index)
{
    Scrollbar* bar = GetHorzScrollbar();
    aFont* font = MeasureFont();
    const int32_t lineIndex = LineOfChar(index);
    if (!bar || !bar->IsVisible(true) || !font || lineIndex < 0)
        return;
    const Line& line = m_lines[size_t(lineIndex)];
    index = std::min(index, line.end);
    const size_t count = std::min<size_t>(index - line.start, line.text.size());
    const float x = TextWidth(font, std::u16string_view(line.text).substr(0, count));
    const float d = x - bar->GetPosition();
    const float lineHeight = font->getLineHeight();
    // With width and page size 200 and a line height of 20, x = 300 gives position 120: the caret
    // stands at 180, one line height from the right edge.
    if (d < 0.f)
        bar->SetPosition(x);
    else if (d >= float(GetWidth()) - lineHeight)
        bar->SetPosition(x - bar->GetPageSize() + lineHeight);
}

// --- caret -----------------------------------------------------------------

void Memo::SetCaret(uint32_t index)
{
    // Moving the caret or a scroll bar may run handlers that destroy the memo, so the guard is
    // tested before members are used again.
    Guard self(this);
    Editbox::SetCaret(index);
    if (!self)
        return;
    if (m_layoutDirty)
        RebuildLayout();
    if (!self)
        return;
    const int32_t line = LineOfChar(GetCaret());
    if (line >= 0) {
        ScrollToLine(line);
        if (self)
            ScrollToColumn(GetCaret());
    }
}

// Callers read k, s and e before SetCaret, which may change them.
void Memo::SelectAfterLineMove(uint32_t k, uint32_t s, uint32_t e, int32_t modifiers, bool atEnd)
{
    const uint32_t c = GetCaret();
    if (!(modifiers & ModShift)) {
        SetSelection(c, c);
        return;
    }
    // The end of the selection away from the old caret stays put. With 2..6 and the caret at 6, a
    // Shift move up to 1 keeps 2 and passes (2, 1), unsorted. atEnd matters only when the caret
    // was at neither end.
    const uint32_t anchor = atEnd ? (k == e ? s : e) : (k == s ? e : s);
    SetSelection(anchor, c);
}

void Memo::MoveHome(int32_t modifiers)
{
    ClampToText();
    if (m_layoutDirty)
        RebuildLayout();
    const uint32_t k = GetCaret(), s = GetSelectionStart(), e = GetSelectionEnd();
    const int32_t line = LineOfChar(k);
    SetCaret(line >= 0 ? m_lines[size_t(line)].start : 0);
    SelectAfterLineMove(k, s, e, modifiers, false);
}

void Memo::MoveEnd(int32_t modifiers)
{
    ClampToText();
    if (m_layoutDirty)
        RebuildLayout();
    const uint32_t k = GetCaret(), s = GetSelectionStart(), e = GetSelectionEnd();
    const int32_t line = LineOfChar(k);
    // The index at a line's end already belongs to the next line, so other lines stop one before
    // it: for "ab", a line feed and "cd", the first line is 0..3 and the caret goes to 2. On a
    // wrapped line that is in front of its last character.
    if (line < 0 || line == int32_t(m_lines.size() - 1))
        SetCaret(uint32_t(GetText().size()));
    else
        SetCaret(m_lines[size_t(line)].end - 1);
    SelectAfterLineMove(k, s, e, modifiers, true);
}

void Memo::MoveLines(int32_t modifiers, int32_t delta)
{
    ClampToText();
    if (GetText().empty())
        return;
    if (m_layoutDirty)
        RebuildLayout();
    if (m_lines.empty())
        return;
    const uint32_t k = GetCaret(), s = GetSelectionStart(), e = GetSelectionEnd();
    const int32_t line = std::max(0, LineOfChar(k));
    const int32_t last = int32_t(m_lines.size()) - 1;
    const int32_t target = std::clamp(line + delta, 0, last);
    // At the first or last line a further move changes nothing, not even the selection.
    if (target == line)
        return;
    const uint32_t column = k - m_lines[size_t(line)].start;
    const Line& to = m_lines[size_t(target)];
    const uint32_t limit = target == last ? std::min<uint32_t>(to.end, uint32_t(GetText().size())) : to.end - 1;
    SetCaret(std::min(to.start + column, limit));
    SelectAfterLineMove(k, s, e, modifiers, false);
}

// --- editing ---------------------------------------------------------------

void Memo::PlaceText(uint32_t index, std::u16string_view text)
{
    // Works on a copy and hands the whole text back. An index past the end is made to append, as
    // insert would throw.
    std::u16string all = GetText();
    index = std::min<uint32_t>(index, uint32_t(all.size()));
    all.insert(index, text);
    ChangeText(std::move(all), false);
}

// The qualified call bypasses the memo's own EraseText, so removing text for the history records
// no new step.
void Memo::RemoveText(uint32_t index, uint32_t count) { Editbox::EraseText(index, count); }

// Calls the widget's version directly, because the memo's OnTextChanged could clear the history
// during an undo or redo.
void Memo::RaiseTextChanged()
{
    WidgetEventArgs args(this);
    Widget::OnTextChanged(args);
}

// False means the text is full or the memo is gone, which ends a paste; a character refused by the
// filter still returns true.
bool Memo::InsertChar(char16_t c)
{
    ClampToText();
    const char16_t filtered = c == LineFeed ? LineFeed : FilterChar(c);
    if (!filtered)
        return true;
    // The limit counts the text as it will be once the selection is replaced.
    const int64_t remaining = int64_t(GetText().size()) - int64_t(GetSelectionEnd() - GetSelectionStart());
    // With a limit of 10, ten characters of which three are selected leave 7, so the new one fits.
    // A limit of 0 means none.
    if (GetMaxLength() != 0 && remaining >= int64_t(GetMaxLength())) {
        WidgetEventArgs args(this);
        OnEditboxFull(args);
        return false;
    }
    Guard self(this);
    DeleteSelection();
    if (!self)
        return false;
    ClampToText();
    const uint32_t at = GetCaret();
    PlaceText(at, std::u16string(1, filtered));
    // Paste suspends recording and adds one event for all its characters instead.
    if (IsRecording())
        m_history->AddEvent(std::make_unique<HistoryInsertTextEvent>(this, int32_t(at), std::u16string(1, filtered),
                                                                     false));
    NotifyTextChanged();
    if (!self)
        return false;
    SetCaret(at + 1);
    SetSelection(GetCaret(), GetCaret());
    m_layoutDirty = true;
    return true;
}

// While recording, the event does the erasing: it is built as an insertion of the text still in
// place, and one Toggle takes that text out.
void Memo::EraseText(uint32_t index, uint32_t count)
{
    if (!IsRecording()) {
        Editbox::EraseText(index, count);
        return;
    }
    const std::u16string& text = GetText();
    if (index >= text.size() || count == 0)
        return;
    std::u16string erased = text.substr(index, count);
    const bool select = erased.size() > 1;
    auto event = std::make_unique<HistoryInsertTextEvent>(this, int32_t(index), std::move(erased), select);
    // Toggle may run handlers that drop or replace the history; the event is then discarded, not
    // added to another one.
    History* history = m_history.get();
    Guard self(this);
    event->Toggle();
    if (self && m_history.get() == history)
        history->AddEvent(std::move(event));
}

void Memo::Paste()
{
    if (!IsRecording()) {
        Editbox::Paste();
        return;
    }
    Guard self(this);
    DeleteSelection();
    if (!self)
        return;
    const uint32_t at = GetCaret();
    const std::u16string clipboard = GetClipboardText();
    // Collects what really went in: with a limit of 5 and "abc" in place, pasting "defg" at the
    // end stops at f, and one event for "de" at 3 is recorded.
    std::u16string inserted;
    m_recordingSuspended = true;
    for (char16_t c : clipboard) {
        const char16_t filtered = c == LineFeed ? LineFeed : FilterChar(c);
        if (!filtered)
            continue; // refused by the filter: not inserted, not recorded
        if (!InsertChar(c) || !self)
            break;
        inserted += filtered;
    }
    if (!self)
        return;
    // Reached after an early stop as well, so recording resumes. A handler may have dropped the
    // history meanwhile, hence the new test.
    m_recordingSuspended = false;
    if (!inserted.empty() && m_history)
        m_history->AddEvent(std::make_unique<HistoryInsertTextEvent>(this, int32_t(at), std::move(inserted), true));
}

// --- keys ------------------------------------------------------------------

void Memo::OnKeyDown(KeybEventArgs& args)
{
    Guard self(this);
    const bool ctrl = (args.modifiers & ModCtrl) != 0;
    const float lineHeight = GetLineHeight();
    // Whole lines that fit: height 110 over 20 gives 5. Without a line height the page is 0 and
    // MoveLines stays put.
    const int32_t page = lineHeight > 0.f ? int32_t(float(GetHeight()) / lineHeight) : 0;
    switch (args.key) {
    case KeyBackspace:
    case KeyC:
    case KeyV:
    case KeyDelete:
        // Just marks the layout; the key itself is left to Editbox::OnKeyDown after the switch.
        m_layoutDirty = true;
        break;
    case KeyY:
    case KeyZ:
        // Undo and redo pass the key on to Widget::OnKeyDown, skipping the edit box's handling;
        // without Ctrl or a history it takes the usual way.
        if (ctrl && m_history) {
            if (args.key == KeyY)
                m_history->Redo();
            else
                m_history->Undo();
            if (self)
                Widget::OnKeyDown(args);
            return;
        }
        break;
    case KeyEnter:
        InsertChar(LineFeed);
        break;
    case KeyHome:
        // The qualified call picks the edit box's move, not the memo's move within a line.
        if (ctrl)
            Editbox::MoveHome(args.modifiers);
        break;
    case KeyUp:
        if (ctrl)
            ScrollBy(lineHeight);
        else
            MoveLines(args.modifiers, -1);
        break;
    case KeyPageUp:
        MoveLines(args.modifiers, -page);
        break;
    case KeyEnd:
        if (ctrl)
            Editbox::MoveEnd(args.modifiers);
        break;
    case KeyDown:
        if (ctrl)
            ScrollBy(-lineHeight);
        else
            MoveLines(args.modifiers, 1);
        break;
    case KeyPageDown:
        MoveLines(args.modifiers, page);
        break;
    default:
        break;
    }
    if (self)
        Editbox::OnKeyDown(args);
}

// --- drawing ---------------------------------------------------------------

void Memo::DrawSelf()
{
    aFont* font = MeasureFont();
    if (!font)
        return;
    aGraphServer* graph = aGraphServer::get();
    const aRect saved = graph ? graph->getViewport() : aRect();
    const aRect own = GetRect();
    if (graph) {
        // Without a scroll bar in a direction the text is not cut there.
        aRect clip = own;
        if (!GetHorzScrollbar()) {
            clip.x = saved.x;
            clip.width = saved.width;
        }
        if (!GetVertScrollbar()) {
            clip.y = saved.y;
            clip.height = saved.height;
        }
        graph->setViewport(saved.Intersect(clip));
    }
    font->setRotation(0.f);

    const float alpha = GetAlpha(false);
    const bool enabled = IsEnabled(false);
    const WidgetColor& color = enabled ? GetNormalTextColor() : GetDisabledTextColor();
    const uint32_t textColor = color.ToARGB(alpha);
    const uint32_t cursorColor = GetCursorColor().ToARGB();
    const uint32_t selectionColor = GetSelectionColor().ToARGB(GetSelectionColor().alpha * alpha);
    const bool active = IsFocused() && enabled;
    const bool showCaret = active && IsCaretShown();
    const uint32_t caret = GetCaret(), selStart = GetSelectionStart(), selEnd = GetSelectionEnd();
    const bool showSelection = active && IsCopyPasteAllowed() && selStart != selEnd;
    const float x = float(own.x) - m_horzOffset;
    const float lineHeight = GetLineHeight();
    const float selectionHeight = font->getLineHeight() * GetFontSize(true);
    // from and to must not lie before line.start, or the unsigned difference wraps; the calls
    // below see to that. The min covers indices past the copied text.
    auto width = [&](const Line& line, uint32_t from, uint32_t to) {
        const size_t a = std::min<size_t>(from - line.start, line.text.size());
        const size_t b = std::min<size_t>(to - line.start, line.text.size());
        return TextWidth(font, std::u16string_view(line.text).substr(a, b - a));
    };

    // Empty text has no lines, but its caret still shows at the top left.
    if (m_lines.empty()) {
        if (showCaret) {
            font->setColor(cursorColor);
            font->draw(x, float(own.y), CursorText(), aFont::IntXY);
        }
    } else if (lineHeight > 0.f) {
        const size_t first = size_t(std::max(0.f, m_vertOffset / lineHeight));
        for (size_t k = 0; float(k) * lineHeight < float(GetHeight()) && first + k < m_lines.size(); ++k) {
            const Line& line = m_lines[first + k];
            const bool last = first + k == m_lines.size() - 1;
            // The caret may stand behind the last character: for "ab" the line is 0..2, and caret
            // 2 passes as 2 < 3. On other lines that index belongs to the next line.
            const uint32_t end = last ? line.end + 1 : line.end;
            const float y = float(own.y) + float(k) * lineHeight;
            font->setColor(textColor);
            font->draw(x, y, line.text, aFont::IntXY);
            if (showCaret && line.start <= caret && caret < end) {
                font->setColor(cursorColor);
                font->draw(x + width(line, line.start, caret), y, CursorText(), aFont::IntXY);
            }
            if (showSelection) {
                // The part of the selection on this line; it is empty when a is not below b.
                const uint32_t a = std::max(selStart, line.start), b = std::min(selEnd, end);
                if (a < b)
                    if (aGDI* gdi = Painter()) {
                        gdi->color = selectionColor;
                        gdi->drawRect(x + width(line, line.start, a), y, width(line, a, b), selectionHeight, true);
                    }
            }
        }
    }
    if (graph)
        graph->setViewport(saved);
}

} // namespace GUI
