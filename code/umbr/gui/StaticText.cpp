/*
 * Shows formatted, wrapped and scrollable text. New text first goes through ConvertMarkup, which
 * strips the tags and keeps them as chunks of colour, size and font; Layout then cuts the plain
 * text into lines and runs, and DrawSelf draws the runs. Chunks are tied to the text by counting
 * visible characters, a count that layout and drawing must keep in the same way. Changes only mark
 * the layout as dirty, and the next update or height query redoes it. Scroll bars are found by
 * name and feed offsets back through their events.
 */
#include "umbr/gui/StaticText.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Scrollbar.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/a_string.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace GUI {

namespace {

constexpr char16_t Blank = u' ';
constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

// This is the unit in which chunks are placed. Blanks and line breaks never enter a run, so the
// count of these characters is the same in the full text and in the finished runs.
bool IsVisibleChar(char16_t c) { return c != Blank && c != CR && c != LF; }

// (glyph width + space after + character spacing + space before unless first) x scale;
// a character the font lacks advances by the character spacing alone.
float Advance(const aFont& font, char16_t c, bool first, float scale)
{
    // With a width of 10, spaces of 1 before and after, a spacing of 2 and a scale of 2, the first
    // character of a line advances by 26 and a later one by 28.
    float advance = font.charSpacing;
    if (font.loader) {
        const aFontChar& g = font.loader->GetCharInfo(c);
        advance += float(g.rect.width) + g.spaceAfter + (first ? 0.f : g.spaceBefore);
    }
    return advance * scale;
}

} // namespace

StaticText::StaticText(const std::string& name) : Widget(name), m_parser(u"<#", u"#>", u"=")
{
    AddProperty("TextNormalColor", &m_pTextNormalColor);
    AddProperty("TextDisabledColor", &m_pTextDisabledColor);
    AddProperty("HorzFormatting", &m_pHorzFormatting);
    AddProperty("VertFormatting", &m_pVertFormatting);
    AddProperty("LineSpacing", &m_pLineSpacing);
    AddProperty("WordWrap", &m_pWordWrap);
}

StaticText::~StaticText() = default;

void StaticText::EndFillProperties()
{
    Widget::EndFillProperties();
    if (m_pTextNormalColor.isSet)
        SetTextNormalColor(m_pTextNormalColor.GetColor());
    if (m_pTextDisabledColor.isSet)
        SetTextDisabledColor(m_pTextDisabledColor.GetColor());
    // Unknown words fall back to the left. "width" stretches the blanks and also turns on wrapping
    // in Layout, whatever "WordWrap" says.
    if (m_pHorzFormatting.isSet) {
        const std::string v = a_toLower(m_pHorzFormatting.value);
        SetHorzFormatting(v == "center" ? FormatCenter : v == "right" ? FormatRight : v == "width" ? FormatWidth
                                                                                                  : FormatLeft);
    }
    if (m_pVertFormatting.isSet) {
        const std::string v = a_toLower(m_pVertFormatting.value);
        SetVertFormatting(v == "center" ? FormatCenter : v == "bottom" ? FormatBottom : FormatTop);
    }
    if (m_pLineSpacing.isSet)
        SetLineSpacing(m_pLineSpacing.GetFloat());
    if (m_pWordWrap.isSet)
        SetWordWrap(m_pWordWrap.GetBool());
}

void StaticText::SetHorzFormatting(int32_t formatting)
{
    // Setting the same value again must not mark the layout as dirty, since a new layout also
    // moves the scroll bars back to the start.
    if (formatting != m_horzFormatting) {
        m_horzFormatting = formatting;
        m_dirty = true;
    }
}

void StaticText::SetVertFormatting(int32_t formatting)
{
    if (formatting != m_vertFormatting) {
        m_vertFormatting = formatting;
        m_dirty = true;
    }
}

void StaticText::SetWordWrap(bool wrap)
{
    if (wrap != m_wordWrap) {
        m_wordWrap = wrap;
        m_dirty = true;
    }
}

void StaticText::SetLineSpacing(float spacing)
{
    if (spacing != m_lineSpacing) {
        m_lineSpacing = spacing;
        m_dirty = true;
    }
}

const char* StaticText::GetTypeName() const { return "StaticText"; }

bool StaticText::IsType(std::string_view type) const { return type == "StaticText"; }

// The cast relies on Adopt, which links a widget only after a dynamic_cast has shown it to be a
// Scrollbar.
Scrollbar* StaticText::GetHScroll() const { return static_cast<Scrollbar*>(m_hScroll.Get()); }

Scrollbar* StaticText::GetVScroll() const { return static_cast<Scrollbar*>(m_vScroll.Get()); }

float StaticText::GetLineHeight() const
{
    const aFont* font = GetFont(true);
    // Without a font only the line spacing is left. The mouse wheel uses this height as its step.
    return (font ? font->getLineHeight() * GetFontSize(true) : 0.f) + m_lineSpacing;
}

float StaticText::GetTextHeight()
{
    // Lays out at once when needed, so that a caller who has just changed the text does not get
    // the old height.
    if (m_dirty) {
        Layout();
        m_dirty = false;
    }
    // A scrolled text takes up no more than the widget: 300 units of text in a height of 120
    // report 120 with a vertical bar and 300 without.
    if (GetVScroll() && float(GetHeight()) < m_totalHeight)
        return float(GetHeight());
    return m_totalHeight;
}

// Markup.

void StaticText::OnTextChanged(WidgetEventArgs& args)
{
    // Storing the plain text comes back here: that is no change of its own.
    if (m_settingPlainText)
        return;
    // Runs before the base class call, so listeners told of the change find the plain text without
    // tags.
    ConvertMarkup();
    m_dirty = true;
    Widget::OnTextChanged(args);
}

// Splits the text into the plain string and the format chunks. Each chunk holds the complete
// format from its position on, not just the part its tag changed. "ab", a colour tag and "cd" give
// the plain text "abcd" and one chunk that starts after 2 visible characters.
void StaticText::ConvertMarkup()
{
    m_parser.Parse(GetText());
    m_chunks.clear();
    std::u16string plain;
    if (m_parser.IsPlainText()) {
        plain = m_parser.Current()->text;
    } else {
        uint32_t color = WidgetColorChunk;
        float size = 1.f;
        aFont* font = GetFont(true);
        uint32_t visible = 0;
        bool textSinceChunk = false;
        for (m_parser.First(); !m_parser.IsEnd(); m_parser.Next()) {
            const auto* token = m_parser.Current();
            if (token->isText) {
                for (char16_t c : token->text)
                    if (IsVisibleChar(c))
                        ++visible;
                plain += token->text;
                textSinceChunk = true;
                continue;
            }
            const std::u16string key = m_parser.GetTagKey();
            const std::u16string value = m_parser.GetTagValue();
            const bool useDefault = value.empty() || value == u"default";
            if (key == u"color") {
                // The default is put back before reading, so an empty, "default" or unreadable
                // value ends the earlier colour instead of keeping it. Size and font work the same
                // way.
                color = WidgetColorChunk;
                unsigned read = 0;
                if (!useDefault && std::sscanf(a_toNarrow(value).c_str(), "%x", &read) == 1)
                    color = read;
            } else if (key == u"size") {
                size = 1.f;
                float read = 0.f;
                if (!useDefault && std::sscanf(a_toNarrow(value).c_str(), "%f", &read) == 1)
                    size = read;
            } else if (key == u"font") {
                font = GetFont(true);
                if (!useDefault) {
                    Server* server = Server::Get();
                    // A name the server does not know leaves the widget's own font in place.
                    if (aFont* named = server ? server->GetFont(a_wideToCp1251(value)) : nullptr)
                        font = named;
                }
            } else {
                // Unknown tags vanish from the text without starting a chunk.
                continue;
            }
            // Tags with no text between them share one chunk: a colour tag followed directly by a
            // size tag updates the chunk just added. Text made of blanks alone also separates
            // chunks, although the visible count does not move.
            if (textSinceChunk || m_chunks.empty()) {
                m_chunks.push_back(TextChunk{visible, color, size, font});
                textSinceChunk = false;
            } else {
                TextChunk& last = m_chunks.back();
                last.color = color;
                last.size = size;
                last.font = font;
            }
        }
    }
    m_parser.Clear();

    // The flag makes the nested OnTextChanged return at once. Without it the stripped text would
    // be parsed again, find no tags, and the chunks just collected would be lost.
    if (plain != GetText()) {
        m_settingPlainText = true;
        SetText(plain);
        m_settingPlainText = false;
    }
}

// Layout.

bool StaticText::TakeChunks(size_t& cursor, uint32_t visibleBefore, aFont*& font, float& scale, aFont* widgetFont,
                            float base) const
{
    // Moves the cursor past the chunks that start at or before this visible count and leaves the
    // format of the last one in font and scale. When none is due, both keep their values, so the
    // caller carries the format from one character to the next. The result tells whether a new run
    // is needed.
    bool taken = false;
    while (cursor < m_chunks.size() && m_chunks[cursor].firstChar <= visibleBefore) {
        const TextChunk& chunk = m_chunks[cursor];
        font = chunk.font ? chunk.font : widgetFont;
        scale = chunk.size * base;
        ++cursor;
        taken = true;
    }
    return taken;
}

// Reuses run objects of earlier layouts, so those past m_runsUsed hold stale text and must not be
// read. Use the reference only until the next call, as growing the store may move the runs.
StaticText::TextRun& StaticText::NewRun()
{
    if (m_runsUsed == m_runs.size())
        m_runs.emplace_back();
    TextRun& run = m_runs[m_runsUsed++];
    run.text.clear();
    run.x = 0.f;
    return run;
}

// Works line by line in three steps: measure how many characters fit, settle the break and the
// start position, then place the characters as runs. Formats are followed twice, ahead with a
// cursor of its own while measuring and again while placing. Each pass uses up at least one
// character, which is what ends the loop. Afterwards the scroll bars get the new document size and
// go back to the start.
void StaticText::Layout()
{
    aFont* widgetFont = GetFont(true);
    if (!widgetFont)
        return;
    const float base = GetFontSize(true);
    // The font object carries its size and rotation, and other users may have changed them; the
    // word measuring below depends on both.
    widgetFont->setSize(base);
    widgetFont->setRotation(0.f);
    m_maxLineWidth = 0.f;
    m_lineCount = 0;
    m_totalHeight = 0.f;
    m_runsUsed = 0;
    const bool wrap = m_horzFormatting == FormatWidth || m_wordWrap;
    const float areaWidth = float(GetWidth());

    const std::u16string& text = GetText();
    const size_t n = text.size();
    // Entry i is the number of visible characters before index i, so "a b" gives 0, 1, 1, 2. It
    // lets any position be compared with a chunk's start directly.
    std::vector<uint32_t> visibleBefore(n + 1, 0);
    for (size_t i = 0; i < n; ++i)
        visibleBefore[i + 1] = visibleBefore[i] + (IsVisibleChar(text[i]) ? 1 : 0);

    aFont* font = widgetFont;
    float scale = base;
    size_t cursor = 0;
    size_t lineStart = 0;
    while (lineStart < n) {
        // Line start: the format in effect here (the placing pass starts from
        // the state before it).
        const size_t savedCursor = cursor;
        aFont* const savedFont = font;
        const float savedScale = scale;
        TakeChunks(cursor, visibleBefore[lineStart], font, scale, widgetFont, base);
        float lineMaxScale = scale;
        float lineMaxHeight = font->getLineHeight();

        // Measuring: format changes are taken at the line start and at blanks.
        size_t mCursor = cursor;
        aFont* mFont = font;
        float mScale = scale;
        float width = 0.f, lastAdvance = 0.f, breakWidth = 0.f;
        size_t k = 0, blanks = 0, breakK = 0, breakBlanks = 0;
        bool haveBreak = false, leading = true, wrapped = false;
        for (size_t i = lineStart; i < n; ++i) {
            const char16_t c = text[i];
            if (c == CR || c == LF)
                break;
            const float advance = Advance(*mFont, c, k == 0, mScale);
            // The test for k lets the first character in even when it is wider than the area.
            // Otherwise a very narrow widget would give empty lines without end.
            if (width + advance > areaWidth && k > 0 && wrap) {
                wrapped = true;
                break;
            }
            if (c == Blank) {
                TakeChunks(mCursor, visibleBefore[i], mFont, mScale, widgetFont, base);
                lineMaxScale = std::max(lineMaxScale, mScale);
                lineMaxHeight = std::max(lineMaxHeight, mFont->getLineHeight());
                // Blanks that open a line are neither break points nor stretched, so an indent
                // keeps its width.
                if (!leading) {
                    // Only the first blank after a word is a break point. The state is stored
                    // before this blank is counted, so a line broken here ends with the word and
                    // its closing blanks do not take part in stretching.
                    if (text[i - 1] != Blank) {
                        breakK = k;
                        breakWidth = width;
                        breakBlanks = blanks;
                        haveBreak = true;
                    }
                    ++blanks;
                }
            } else {
                leading = false;
            }
            width += advance;
            lastAdvance = advance;
            ++k;
        }

        // A word cut by the width moves whole to the next line when it fits there.
        if (wrapped && haveBreak && text[lineStart + k] != Blank) {
            // The piece runs from the blank before the word to the word's end. With an area of 100
            // and 15 per character, "aaaa bbbb" overflows at k = 6; the piece of 5 characters
            // measures about 75 and fits, so k goes back to 4 and the next line starts at the
            // first b. A word wider than the area is cut where it overflows.
            const size_t from = lineStart + breakK;
            size_t to = text.find_first_of(u" \r\n", lineStart + k);
            if (to == std::u16string::npos)
                to = n;
            // The measurement is made at the widget's base size, so it is scaled by the size
            // factor in effect where the line overflowed.
            const float factor = base != 0.f ? mScale / base : 1.f;
            const float pieceWidth = widgetFont->getTextSize(text.substr(from, to - from)).x * factor;
            if (pieceWidth < areaWidth) {
                k = breakK;
                width = breakWidth;
                blanks = breakBlanks;
                wrapped = false;
            }
        }
        // No single character is left for the next line.
        if (wrap && wrapped && k > 1) {
            // Index lineStart + k is the character that no longer fitted, and this is the one
            // behind it. If "abcdef" has room for five, f would stand alone, so k drops to 4 and
            // the next line gets "ef". The test for k > 1 keeps the current line from becoming
            // empty.
            const size_t after = lineStart + k + 1;
            if (after >= n || text[after] == Blank || text[after] == CR || text[after] == LF) {
                --k;
                width -= lastAdvance;
            }
        }

        // Line box.
        const bool hasNext = lineStart + k < n;
        const char16_t next = hasNext ? text[lineStart + k] : 0;
        float x = 0.f;
        if (m_horzFormatting == FormatCenter)
            x = (areaWidth - width) * 0.5f;
        else if (m_horzFormatting == FormatRight)
            x = areaWidth - width;
        float extra = 0.f;
        // The free width is shared among the blanks: 100 wide, 90 used and 2 blanks give 5 more
        // for each. The last line and a line ended by a line break stay unstretched, as is usual
        // for justified text.
        if (m_horzFormatting == FormatWidth && blanks > 0 && areaWidth - width > 0.f && hasNext && next != CR &&
            next != LF)
            extra = (areaWidth - width) / float(blanks);
        if (m_lineCount == m_lines.size())
            m_lines.emplace_back();
        TextLine& line = m_lines[m_lineCount++];
        // Stays valid for a line without runs, such as an empty one, which still takes up its
        // height.
        line.firstRun = m_runsUsed;
        line.runCount = 0;
        line.height = lineMaxHeight * lineMaxScale;
        m_totalHeight += line.height;

        // Placing.
        cursor = savedCursor;
        font = savedFont;
        scale = savedScale;
        TextRun* run = nullptr;
        leading = true;
        for (size_t j = 0; j < k; ++j) {
            const size_t i = lineStart + j;
            const char16_t c = text[i];
            const bool changed = TakeChunks(cursor, visibleBefore[i], font, scale, widgetFont, base);
            if (c == Blank) {
                if (!leading)
                    x += extra;
                run = nullptr;
            } else {
                // A run is a stretch of visible characters in one format, so it ends at a blank or
                // where a chunk begins. DrawSelf depends on this: it changes the font only between
                // runs.
                if (changed || !run) {
                    if (line.runCount == 0)
                        line.firstRun = m_runsUsed;
                    run = &NewRun();
                    ++line.runCount;
                    run->x = x;
                }
                run->text.push_back(c);
                leading = false;
            }
            x += Advance(*font, c, j == 0, scale);
        }
        m_maxLineWidth = std::max(m_maxLineWidth, width);

        // Next line: past one line break (CR LF counts as one), else past blanks.
        size_t p = lineStart + k;
        // Only one line break is taken, so a second one in a row gives an empty line. Blanks are
        // skipped only after a wrap; those after a line break stay as an indent of the next line.
        if (p < n && (text[p] == CR || text[p] == LF)) {
            const bool cr = text[p] == CR;
            ++p;
            if (cr && p < n && text[p] == LF)
                ++p;
        } else {
            while (p < n && text[p] == Blank)
                ++p;
        }
        lineStart = p;
    }
    // Spacing lies between lines only: three lines of 20 with a spacing of 4 make 68.
    if (m_lineCount > 0)
        m_totalHeight += float(m_lineCount - 1) * m_lineSpacing;

    // The document size goes first: a position set against the old size
    // would be clamped to it (negative while the old document was shorter
    // than the page) and the next scroll step would be lost.
    if (Scrollbar* bar = GetHScroll()) {
        m_hOffset = 0.f;
        bar->SetDocumentSize(m_maxLineWidth);
        // The link is asked again because handlers run by the size change may have taken the bar
        // away.
        if (Scrollbar* still = GetHScroll())
            still->SetPosition(0.f);
    }
    if (Scrollbar* bar = GetVScroll()) {
        // Cleared here as well, since OnVScrollPositionChanged ignores the bar while it is hidden
        // or the text fits the page.
        m_vOffset = 0.f;
        bar->SetDocumentSize(m_totalHeight);
        if (Scrollbar* still = GetVScroll())
            still->SetPosition(0.f);
    }
}

void StaticText::UpdateSelf(float dt)
{
    // However many settings changed since the last update, they cost one layout here.
    if (m_dirty) {
        Layout();
        m_dirty = false;
    }
    Widget::UpdateSelf(dt);
}

// Drawing.

void StaticText::DrawSelf()
{
    aFont* widgetFont = GetFont(true);
    aGraphServer* graph = aGraphServer::get();
    if (!widgetFont || m_lineCount == 0 || !graph)
        return;

    const aRect saved = graph->getViewport();
    const int32_t absX = GetAbsoluteX(), absY = GetAbsoluteY();
    aRect clip(absX, absY, GetWidth(), GetHeight());
    // Clipping applies only along an axis that has a scroll bar; without one the text may run past
    // the widget's edges. The intersection below keeps it inside the viewport that was already
    // set.
    if (!GetHScroll()) {
        clip.x = 0;
        clip.width = uint16_t(graph->GetGameWidth());
    }
    if (!GetVScroll()) {
        clip.y = 0;
        clip.height = uint16_t(graph->GetGameHeight());
    }
    graph->setViewport(clip.Intersect(saved));

    const float base = GetFontSize(true);
    widgetFont->setSize(base);
    widgetFont->setRotation(0.f);

    const float alpha = GetAlpha(false);
    WidgetColor colour = IsEnabled(false) ? m_normalColor : m_disabledColor;
    // Fading the widget fades the text too. Chunks with a colour of their own get the same factor
    // further down, and keep that colour while the widget is disabled.
    colour.alpha *= alpha;
    const uint32_t widgetColour = colour.ToARGB();
    widgetFont->setColor(widgetColour);

    const float x0 = float(absX) - m_hOffset;
    const float step = m_totalHeight / float(m_lineCount) + m_lineSpacing;
    // Scrolling goes by whole lines: an offset of 50 with a step of 20 skips two lines, and the
    // third is drawn at the top. The limit to the line count leaves nothing to draw when the
    // offset lies past the end.
    const float firstLineF = step > 0.f ? std::trunc(m_vOffset / step) : 0.f;
    const uint32_t firstLine =
        firstLineF > 0.f ? uint32_t(std::min(firstLineF, float(m_lineCount))) : 0u; // whole lines of the average height
    float y0 = float(absY);
    if (m_vertFormatting == FormatCenter)
        y0 += (float(GetHeight()) - m_totalHeight) * 0.5f;
    else if (m_vertFormatting == FormatBottom)
        y0 += float(GetHeight()) - m_totalHeight;

    // Characters of skipped lines still count, so the chunks that began in them are applied before
    // the first run that is drawn.
    uint32_t visible = 0;
    for (uint32_t l = 0; l < firstLine; ++l)
        for (uint32_t r = 0; r < m_lines[l].runCount; ++r)
            visible += uint32_t(m_runs[m_lines[l].firstRun + r].text.size());

    aFont* font = widgetFont;
    size_t cursor = 0;
    float y = 0.f;
    for (uint32_t l = firstLine; l < m_lineCount && y < float(GetHeight()); ++l) {
        const TextLine& line = m_lines[l];
        for (uint32_t r = 0; r < line.runCount; ++r) {
            const TextRun& run = m_runs[line.firstRun + r];
            // Uses the same comparison as TakeChunks, against characters already passed in runs.
            // Colour and size are set on the font object itself, so a chunk has to set them even
            // when the font stays the same.
            while (cursor < m_chunks.size() && m_chunks[cursor].firstChar <= visible) {
                const TextChunk& chunk = m_chunks[cursor++];
                font = chunk.font ? chunk.font : widgetFont;
                if (chunk.color == WidgetColorChunk) {
                    font->setColor(widgetColour);
                } else {
                    WidgetColor c = WidgetColor::FromARGB(chunk.color);
                    font->setColor(c.ToARGB(c.alpha * alpha));
                }
                font->setSize(chunk.size * base);
            }
            visible += uint32_t(run.text.size());
            float drawY = y0 + y;
            if (font != widgetFont)
                drawY += widgetFont->getLineHeight() - font->getLineHeight();
            font->draw(x0 + run.x, drawY, run.text, m_drawFlags);
        }
        y += line.height + m_lineSpacing;
    }
    // The viewport is shared by all drawing, so it has to be put back for whatever is drawn next.
    graph->setViewport(saved);
}

// Scrolling.

void StaticText::Adopt(ChildLink& link, const std::string& suffix, bool (StaticText::*handler)(const EventArgs&),
                       float pageSize)
{
    // Searches the whole widget tree, not just the children, so the layout may place the bar
    // anywhere; a widget named "help" takes "help_auto_vscroll". A missing bar, or a widget of
    // another type with that name, leaves the text without scrolling on that axis.
    Server* server = Server::Find();
    Widget* root = server ? server->GetRoot() : nullptr;
    Widget* found = root ? root->FindChild(GetName() + suffix, true) : nullptr;
    auto* bar = dynamic_cast<Scrollbar*>(found);
    if (!bar)
        return;
    bar->SetParent(this);
    // SetParent can leave the parent unchanged, so the result is checked before anything is
    // linked.
    if (bar->GetParent() != this)
        return; // one of this widget's ancestors
    link.Set(bar);
    link.Subscribe("PositionChanged", handler, this);
    bar->SetPageSize(pageSize);
}

void StaticText::Initialize()
{
    Widget::Initialize();
    Adopt(m_hScroll, "_auto_hscroll", &StaticText::OnHScrollPositionChanged, float(GetWidth()));
    Adopt(m_vScroll, "_auto_vscroll", &StaticText::OnVScrollPositionChanged, float(GetHeight()));
    // Reset after both bars are adopted, since the subscription comes before the page size is set
    // and a position event may already have changed an offset.
    m_hOffset = 0.f;
    m_vOffset = 0.f;
}

bool StaticText::OnHScrollPositionChanged(const EventArgs&)
{
    if (Scrollbar* bar = GetHScroll())
        m_hOffset = bar->GetPosition();
    return true;
}

bool StaticText::OnVScrollPositionChanged(const EventArgs&)
{
    Scrollbar* bar = GetVScroll();
    // A hidden bar or a text that fits its page must not shift the lines, so the offset then keeps
    // its value.
    if (bar && bar->IsVisible(false) && bar->GetDocumentSize() > bar->GetPageSize())
        m_vOffset = bar->GetPosition();
    return true;
}

void StaticText::OnMouseWheel(MouseEventArgs& args)
{
    Scrollbar* bar = GetVScroll();
    if (bar && args.wheel != 0.f) {
        // Only the sign of the wheel counts. At a line height of 20 a negative turn moves position
        // 40 to 60, a positive one to 20.
        const float step = args.wheel < 0.f ? GetLineHeight() : -GetLineHeight();
        // Moving the bar raises events whose handlers may destroy this widget; the base class call
        // below must then not happen.
        const Guard alive(this);
        bar->SetPosition(bar->GetPosition() + step);
        if (!alive)
            return;
    }
    Widget::OnMouseWheel(args);
}

void StaticText::OnFontChanged(WidgetEventArgs& args)
{
    m_dirty = true;
    Widget::OnFontChanged(args);
}

void StaticText::OnSized(WidgetEventArgs& args)
{
    m_dirty = true;
    // Page sizes follow at once, while the document sizes wait for the layout marked above, which
    // may wrap the text differently at the new width.
    if (Scrollbar* bar = GetHScroll())
        bar->SetPageSize(float(GetWidth()));
    if (Scrollbar* bar = GetVScroll())
        bar->SetPageSize(float(GetHeight()));
    Widget::OnSized(args);
}

} // namespace GUI
