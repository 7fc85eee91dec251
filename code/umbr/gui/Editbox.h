#pragma once
#include "umbr/gui/Widget.h"
#include "umbr/gui/WidgetColor.h"

#include <bitset>
#include <cstdint>
#include <string>

class aFont;
class aGDI;

namespace GUI {

// The one-line text input: the widget's text with a blinking caret glyph, a
// selection, typed characters filtered by a character set, a case rule and a
// length or width limit, clipboard copy and paste, and Latin keys turned into
// Cyrillic letters under a Russian keyboard layout. Measures and draws with
// its own font and font size (not its parents'). Base of the memo; the number
// field of spinners.
class Editbox : public Widget {
public:
    enum CharCase : int32_t { Upper = 0, Lower = 1, Unchanged = 2 };

    explicit Editbox(const std::string& name);
    ~Editbox() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    void DrawSelf() override;
    // Caret blink while focused, then the widget's update.
    void UpdateSelf(float dt) override;
    bool CanFocus() const override { return true; }
    // With copy and paste allowed the whole text is selected; the caret goes
    // to the end and shows.
    void OnFocusGain(WidgetEventArgs& args) override;
    // Editing keys, copy and paste, typed characters; then the caret is kept
    // in view and "KeyDown" raised.
    void OnKeyDown(KeybEventArgs& args) override;
    // Internal edits that must not be reported stay quiet here.
    void OnTextChanged(WidgetEventArgs& args) override;

    // Clamped to the text; "PositionChanged" when it moved.
    virtual void SetCaret(uint32_t index);
    // Filters, checks the limit (as if the selection were already gone),
    // replaces the selection and inserts at the caret. False when the box is
    // full; true also when the filter dropped the character.
    virtual bool InsertChar(char16_t c);
    // Removes characters without an event.
    virtual void EraseText(uint32_t index, uint32_t count);
    // The clipboard text, character by character until one does not fit.
    virtual void Paste();
    // Caret to the start or the end; Shift extends the selection.
    virtual void MoveHome(int32_t modifiers);
    virtual void MoveEnd(int32_t modifiers);
    virtual void OnPositionChanged(WidgetEventArgs& args);
    // Raised when a character is refused for the limit.
    virtual void OnEditboxFull(WidgetEventArgs& args);

    // Stored in order.
    void SetSelection(uint32_t a, uint32_t b);
    void DeleteSelection();
    // The character to insert after the case rule, or 0 when the character
    // set refuses it; characters above 255 pass every set.
    char16_t FilterChar(char16_t c) const;
    // Allows exactly the bytes of the text.
    void SetCharset(std::string_view allowed);
    // Ctrl moves by words (spaces separate them); Shift extends the selection.
    void MoveLeft(int32_t modifiers);
    void MoveRight(int32_t modifiers);
    // Backspace and Delete: a selection goes first; Ctrl takes a word.
    void DeleteBack(int32_t modifiers);
    void DeleteForward(int32_t modifiers);

    void SetNormalTextColor(uint32_t argb) { m_normalTextColor = WidgetColor::FromARGB(argb); }
    void SetDisabledTextColor(uint32_t argb) { m_disabledTextColor = WidgetColor::FromARGB(argb); }
    void SetCursorColor(uint32_t argb) { m_cursorColor = WidgetColor::FromARGB(argb); }
    void SetSelectionColor(uint32_t argb) { m_selectionColor = WidgetColor::FromARGB(argb); }

    // The clipboard as wide text; false when nothing could be set.
    static bool CopyToClipboard(const std::u16string& text);
    // Unicode text as it is, else 8-bit text read as Windows-1251, else empty.
    static std::u16string GetClipboardText();
    // The letter the key of a typed Latin character gives on the Russian
    // layout (a Windows-1251 code), unless the keyboard layout is US English.
    static uint8_t MapLatinToCyrillic(uint8_t c);

    uint32_t GetCaret() const { return m_caret; }
    uint32_t GetSelectionStart() const { return m_selStart; }
    uint32_t GetSelectionEnd() const { return m_selEnd; }
    std::u16string GetSelectedText() const;
    float GetScroll() const { return m_scroll; }
    void SetScroll(float scroll) { m_scroll = scroll; }
    int32_t GetMaxLength() const { return m_maxLength; }
    void SetMaxLength(int32_t length) { m_maxLength = length; }
    int32_t GetCharCase() const { return m_charCase; }
    void SetCharCase(int32_t charCase) { m_charCase = charCase; }
    bool IsCharAllowed(uint8_t code) const { return m_charset[code]; }
    bool IsCopyPasteAllowed() const { return m_allowCopyPaste; }
    void SetAllowCopyPaste(bool allow) { m_allowCopyPaste = allow; }
    bool IsCyrillicAllowed() const { return m_allowCyrillic; }
    void SetAllowCyrillic(bool allow) { m_allowCyrillic = allow; }
    bool IsCentered() const { return m_centered; }
    void SetCentered(bool centered) { m_centered = centered; }
    uint8_t GetCursorChar() const { return m_cursorChar; }
    void SetCursorChar(uint8_t c) { m_cursorChar = c; }
    float GetCursorOnTime() const { return m_cursorOnTime; }
    float GetCursorOffTime() const { return m_cursorOffTime; }
    void SetCursorTimes(float on, float off)
    {
        m_cursorOnTime = on;
        m_cursorOffTime = off;
    }
    bool IsCaretShown() const { return m_caretShown; }
    uint32_t GetTextDrawFlags() const { return m_drawFlags; }
    const WidgetColor& GetNormalTextColor() const { return m_normalTextColor; }
    const WidgetColor& GetDisabledTextColor() const { return m_disabledTextColor; }
    const WidgetColor& GetCursorColor() const { return m_cursorColor; }
    const WidgetColor& GetSelectionColor() const { return m_selectionColor; }

protected:
    // Replaces the widget's text; without notify no "TextChanged" is raised.
    // Either way IsChangingText() answers true meanwhile.
    void ChangeText(std::u16string text, bool notify);
    bool IsChangingText() const { return m_changingText; }
    // "TextChanged" for an edit made quietly before.
    void NotifyTextChanged();
    // Caret and selection back inside a text that was replaced from outside.
    void ClampToText();
    // The caret glyph as wide text.
    std::u16string CursorText() const;
    // The font to measure with, set to this widget's own size; null without one.
    aFont* MeasureFont() const;
    float TextWidth(aFont* font, std::u16string_view text) const;
    void ResetBlink();
    // The shared painter of selection rectangles.
    static aGDI* Painter();
    // Start of the word at or before index, and of the word after it.
    uint32_t WordStartBefore(uint32_t index) const;
    uint32_t NextWordStart(uint32_t index) const;
    // Typed key to character: keypad digits, the Cyrillic mapping.
    char16_t TypedChar(const KeybEventArgs& args) const;
    // Keeps the caret glyph inside the box.
    void UpdateScroll();

private:
    uint8_t m_cursorChar = '|';
    WidgetColor m_normalTextColor{1.f, 1.f, 1.f, 1.f};
    WidgetColor m_disabledTextColor{128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f};
    WidgetColor m_cursorColor{1.f, 1.f, 1.f, 1.f};
    WidgetColor m_selectionColor{0.f, 0.f, 1.f, 128.f / 255.f};
    bool m_centered = false;
    int32_t m_maxLength = 0;
    uint32_t m_caret = 0;
    float m_cursorOnTime = 0.7f;
    float m_cursorOffTime = 0.7f;
    float m_blinkTimer = 0.f;
    bool m_caretShown = false;
    std::bitset<256> m_charset;
    int32_t m_charCase = Unchanged;
    uint32_t m_selStart = 0;
    uint32_t m_selEnd = 0;
    bool m_allowCopyPaste = false;
    float m_scroll = 0.f;
    uint32_t m_drawFlags = 16;
    bool m_allowCyrillic = false;
    bool m_changingText = false;
    bool m_quietText = false;

    Property m_pCentered, m_pMaxLength, m_pCharset, m_pCharCase, m_pNormalTextColor, m_pDisabledTextColor,
        m_pCursorOnTime, m_pCursorOffTime, m_pCursorChar, m_pCursorColor, m_pSelectionColor, m_pAllowCopyPaste,
        m_pForceIntXY, m_pAllowCyrillic;
};

} // namespace GUI
