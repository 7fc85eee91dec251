#pragma once
#include "umbr/gui/ChildLink.h"
#include "umbr/gui/Widget.h"
#include "umbr/gui/WidgetColor.h"
#include "umbr/util/aMarkupParser.h"

#include <memory>
#include <string>
#include <vector>

class aFont;

namespace GUI {

class Scrollbar;

// The text widget: the widget's text in its font, broken into lines (at line
// breaks and, with wrapping, at the widget width), aligned or justified, in a
// normal or disabled colour, optionally scrolled by two scroll bars that the
// layout places elsewhere and the widget adopts by name ("<name>_auto_hscroll",
// "<name>_auto_vscroll").
//
// Inline markup between "<#" and "#>" changes the colour ("color=AARRGGBB"),
// the size ("size=2.0") or the font ("font=name") from the next visible
// character on; "default" or an empty value returns to the widget's own. The
// widget keeps the plain text and a list of format changes (chunks).
class StaticText : public Widget {
public:
    // A format change from the visible character firstChar on (blanks and line
    // breaks are not counted). color 1 is the widget's colour; size scales the
    // widget's font size.
    struct TextChunk {
        uint32_t firstChar = 0;
        uint32_t color = 1;
        float size = 1.f;
        aFont* font = nullptr;
    };
    // Non-blank characters of one line in one format; x from the widget's left edge.
    struct TextRun {
        std::u16string text;
        float x = 0.f;
    };
    struct TextLine {
        uint32_t firstRun = 0; // index in the run pool
        uint32_t runCount = 0;
        float height = 0.f;
    };

    enum { FormatCenter = 0, FormatLeft = 1, FormatRight = 2, FormatTop = 3, FormatBottom = 4, FormatWidth = 5 };
    static constexpr uint32_t WidgetColorChunk = 1;

    explicit StaticText(const std::string& name);
    ~StaticText() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    // Adopts the scroll bars found by name in the whole tree.
    void Initialize() override;
    void DrawSelf() override;
    // Lays the text out when something changed.
    void UpdateSelf(float dt) override;
    void OnMouseWheel(MouseEventArgs& args) override;
    // Converts the markup: the text becomes the plain text.
    void OnTextChanged(WidgetEventArgs& args) override;
    void OnFontChanged(WidgetEventArgs& args) override;
    void OnSized(WidgetEventArgs& args) override;
    virtual bool OnHScrollPositionChanged(const EventArgs& args);
    virtual bool OnVScrollPositionChanged(const EventArgs& args);

    // Rebuilds the lines and runs; nothing without a font of the widget's own.
    void Layout();

    void SetTextNormalColor(uint32_t argb) { m_normalColor = WidgetColor::FromARGB(argb); }
    void SetTextDisabledColor(uint32_t argb) { m_disabledColor = WidgetColor::FromARGB(argb); }
    void SetHorzFormatting(int32_t formatting);
    void SetForceIntXY(bool force) { m_drawFlags = force ? 16u : 0u; }
    // The font's line height times the widget's own font size, plus the line spacing.
    float GetLineHeight() const;
    // The height of the laid-out text (the widget height when a vertical
    // scroll bar is adopted and the text is taller).
    float GetTextHeight();

    const std::vector<TextChunk>& GetChunks() const { return m_chunks; }
    uint32_t GetLineCount() const { return m_lineCount; }
    const TextLine& GetLine(uint32_t index) const { return m_lines[index]; }
    const TextRun& GetRun(uint32_t index) const { return m_runs[index]; }
    size_t GetRunPoolSize() const { return m_runs.size(); }
    float GetTotalHeight() const { return m_totalHeight; }
    float GetMaxLineWidth() const { return m_maxLineWidth; }
    bool IsDirty() const { return m_dirty; }
    float GetHOffset() const { return m_hOffset; }
    float GetVOffset() const { return m_vOffset; }
    int32_t GetHorzFormatting() const { return m_horzFormatting; }
    int32_t GetVertFormatting() const { return m_vertFormatting; }
    void SetVertFormatting(int32_t formatting);
    bool IsWordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wrap);
    float GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    uint32_t GetDrawFlags() const { return m_drawFlags; }
    const WidgetColor& GetTextNormalColor() const { return m_normalColor; }
    const WidgetColor& GetTextDisabledColor() const { return m_disabledColor; }
    // The adopted scroll bars, while they exist.
    Scrollbar* GetHScroll() const;
    Scrollbar* GetVScroll() const;

private:
    void ConvertMarkup();
    void Adopt(ChildLink& link, const std::string& suffix, bool (StaticText::*handler)(const EventArgs&),
               float pageSize);
    // Takes every chunk at the cursor that applies to a character with that
    // many visible characters before it; true when one was taken.
    bool TakeChunks(size_t& cursor, uint32_t visibleBefore, aFont*& font, float& scale, aFont* widgetFont,
                    float base) const;
    TextRun& NewRun();

    aMarkupParser<std::u16string> m_parser;
    std::vector<TextChunk> m_chunks;
    std::vector<TextRun> m_runs; // the pool: reused from the front, only grows
    uint32_t m_runsUsed = 0;
    std::vector<TextLine> m_lines; // reused from the front
    uint32_t m_lineCount = 0;
    float m_totalHeight = 0.f;
    float m_maxLineWidth = 0.f;
    bool m_dirty = false;
    bool m_settingPlainText = false;
    float m_hOffset = 0.f;
    float m_vOffset = 0.f;
    ChildLink m_hScroll;
    ChildLink m_vScroll;
    int32_t m_horzFormatting = FormatLeft;
    int32_t m_vertFormatting = FormatTop;
    uint32_t m_drawFlags = 16;
    bool m_wordWrap = true;
    float m_lineSpacing = 0.f;
    WidgetColor m_normalColor;
    WidgetColor m_disabledColor;

    Property m_pTextNormalColor, m_pTextDisabledColor, m_pHorzFormatting, m_pVertFormatting, m_pLineSpacing,
        m_pWordWrap;
};

} // namespace GUI
