// Sections: construction and properties; text changes; caret and selection; editing; clipboard and
// keyboard layout; keys; focus, blink and drawing.
#include "umbr/gui/Editbox.h"

#include "platform/window/Clipboard.h"
#include "platform/input/Input.h"
#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aGDI.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/DrawFunctions.h"
#include "umbr/kernel/a_string.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GUI {

namespace {

// Bits of the modifiers argument, tested with &, so Ctrl and Shift can act together.
constexpr int32_t ModShift = 1;
constexpr int32_t ModCtrl = 2;

// The navigation codes lie 128 above those of the keypad keys (Home 199, keypad 7 71), so
// OnKeyDown can tell the two apart.
enum Key : int32_t {
    KeyBackspace = 14,
    KeyA = 30,
    KeyX = 45,
    KeyC = 46,
    KeyV = 47,
    KeyHome = 199,
    KeyLeft = 203,
    KeyRight = 205,
    KeyEnd = 207,
    KeyDelete = 211,
};

// The keypad keys that always type their digit.
char KeypadDigit(int32_t key)
{
    // 0 means "not a keypad digit"; TypedChar then keeps the character that came with the event.
    switch (key) {
    case 71: return '7';
    case 72: return '8';
    case 73: return '9';
    case 75: return '4';
    case 76: return '5';
    case 77: return '6';
    case 79: return '1';
    case 80: return '2';
    case 81: return '3';
    case 82: return '0';
    default: return 0;
    }
}

// The Russian layout: the character a key types on the US layout and the
// Windows-1251 code of what it types there, upper-case rows first.
struct KeyPair {
    char key;
    uint8_t code;
};
// Searched from the front by the typed character, so the case of the result follows the case of
// the key character. Digits have no entry and pass through unchanged.
constexpr KeyPair RussianLayout[] = {
    {'~', 0xA8},  {'Q', 0xC9}, {'W', 0xD6}, {'E', 0xD3}, {'R', 0xCA}, {'T', 0xC5}, {'Y', 0xCD}, {'U', 0xC3},
    {'I', 0xD8},  {'O', 0xD9}, {'P', 0xC7}, {'{', 0xD5}, {'}', 0xDA}, //
    {'A', 0xD4},  {'S', 0xDB}, {'D', 0xC2}, {'F', 0xC0}, {'G', 0xCF}, {'H', 0xD0}, {'J', 0xCE}, {'K', 0xCB},
    {'L', 0xC4},  {':', 0xC6}, {'"', 0xDD}, //
    {'Z', 0xDF},  {'X', 0xD7}, {'C', 0xD1}, {'V', 0xCC}, {'B', 0xC8}, {'N', 0xD2}, {'M', 0xDC}, {'<', 0xC1},
    {'>', 0xDE}, //
    {'`', 0xB8},  {'q', 0xE9}, {'w', 0xF6}, {'e', 0xF3}, {'r', 0xEA}, {'t', 0xE5}, {'y', 0xED}, {'u', 0xE3},
    {'i', 0xF8},  {'o', 0xF9}, {'p', 0xE7}, {'[', 0xF5}, {']', 0xFA}, //
    {'a', 0xF4},  {'s', 0xFB}, {'d', 0xE2}, {'f', 0xE0}, {'g', 0xEF}, {'h', 0xF0}, {'j', 0xEE}, {'k', 0xEB},
    {'l', 0xE4},  {';', 0xE6}, {'\'', 0xFD}, //
    {'z', 0xFF},  {'x', 0xF7}, {'c', 0xF1}, {'v', 0xEC}, {'b', 0xE8}, {'n', 0xF2}, {'m', 0xFC}, {',', 0xE1},
    {'.', 0xFE}, //
    {'@', 0x22},  {'#', 0xB9}, {'$', 0x3B}, {'^', 0x3A}, {'&', 0x3F}, {'*', 0x2A}, {'|', 0x2F}, {'/', 0x2E},
    {'?', 0x2C},
};
// Catches an entry lost or added by accident. It can't see a repeated key, whose second entry
// would never be reached.
static_assert(std::size(RussianLayout) == 75);

// Only U+0020 separates words; a tab or a no-break space counts as part of a word.
bool IsSpace(char16_t c) { return c == u' '; }

} // namespace

// --- construction and properties -------------------------------------------

Editbox::Editbox(const std::string& name) : Widget(name)
{
    // The default set, in force until SetCharset replaces it. Codes below 32 stay out, so a key
    // that comes with character 0 or a control code inserts nothing.
    for (int c = 32; c <= 127; ++c)
        m_charset.set(size_t(c));
    for (int c = 192; c <= 253; ++c)
        m_charset.set(size_t(c));
    // The properties are only bound to their names here; EndFillProperties moves the values that
    // were set into the working fields.
    AddProperty("Centered", &m_pCentered);
    AddProperty("MaxLength", &m_pMaxLength);
    AddProperty("Charset", &m_pCharset);
    AddProperty("CharCase", &m_pCharCase);
    AddProperty("NormalTextColor", &m_pNormalTextColor);
    AddProperty("DisabledTextColor", &m_pDisabledTextColor);
    AddProperty("CursorOnTime", &m_pCursorOnTime);
    AddProperty("CursorOffTime", &m_pCursorOffTime);
    AddProperty("CursorChar", &m_pCursorChar);
    AddProperty("CursorColor", &m_pCursorColor);
    AddProperty("SelectionColor", &m_pSelectionColor);
    AddProperty("AllowCopyPaste", &m_pAllowCopyPaste);
    AddProperty("ForceIntXY", &m_pForceIntXY);
    AddProperty("AllowCyrillic", &m_pAllowCyrillic);
    AddEvent("PositionChanged");
    AddEvent("EditboxFull");
}

Editbox::~Editbox() = default;

void Editbox::EndFillProperties()
{
    // Each field below changes only if its property was set, so the defaults from the class
    // definition survive otherwise.
    Widget::EndFillProperties();
    if (m_pMaxLength.isSet)
        m_maxLength = m_pMaxLength.GetInt();
    if (m_pCursorOnTime.isSet)
        m_cursorOnTime = m_pCursorOnTime.GetFloat();
    if (m_pCursorOffTime.isSet)
        m_cursorOffTime = m_pCursorOffTime.GetFloat();
    // Only the first byte counts, as a Windows-1251 code that CursorText converts. An empty value
    // gives code 0.
    if (m_pCursorChar.isSet)
        m_cursorChar = m_pCursorChar.value.empty() ? 0 : uint8_t(m_pCursorChar.value[0]);
    if (m_pCursorColor.isSet)
        SetCursorColor(m_pCursorColor.GetColor());
    if (m_pCharset.isSet)
        SetCharset(m_pCharset.value);
    if (m_pCharCase.isSet) {
        // Compared in lower case, so "UPPER" and "Upper" both work; any word other than the two
        // leaves letters unchanged.
        const std::string word = a_toLower(m_pCharCase.value);
        m_charCase = word == "upper" ? Upper : word == "lower" ? Lower : Unchanged;
    }
    if (m_pNormalTextColor.isSet)
        SetNormalTextColor(m_pNormalTextColor.GetColor());
    if (m_pDisabledTextColor.isSet)
        SetDisabledTextColor(m_pDisabledTextColor.GetColor());
    if (m_pCentered.isSet)
        m_centered = m_pCentered.GetBool();
    if (m_pSelectionColor.isSet)
        SetSelectionColor(m_pSelectionColor.GetColor());
    if (m_pAllowCopyPaste.isSet)
        m_allowCopyPaste = m_pAllowCopyPaste.GetBool();
    // m_drawFlags starts at 16, so leaving the property out has the same effect as setting it to
    // true.
    if (m_pForceIntXY.isSet)
        m_drawFlags = m_pForceIntXY.GetBool() ? 16 : 0;
    if (m_pAllowCyrillic.isSet)
        m_allowCyrillic = m_pAllowCyrillic.GetBool();
}

const char* Editbox::GetTypeName() const { return "Editbox"; }

bool Editbox::IsType(std::string_view type) const { return type == "Editbox"; }

// --- text changes ----------------------------------------------------------

void Editbox::ChangeText(std::u16string text, bool notify)
{
    // Saved rather than simply cleared afterwards: a text handler may edit again, and the inner
    // call must give the outer one its state back.
    const bool wasChanging = m_changingText, wasQuiet = m_quietText;
    m_changingText = true;
    m_quietText = !notify;
    // SetText can run handlers that destroy this widget. The guard then turns false and no member
    // may be touched, not even to restore the flags.
    Guard self(this);
    SetText(text);
    if (!self)
        return;
    m_changingText = wasChanging;
    m_quietText = wasQuiet;
}

void Editbox::NotifyTextChanged()
{
    // Marks the report as part of an internal edit, so IsChangingText() answers the same as in
    // ChangeText. m_quietText is left alone: inside a quiet change this report stays quiet too.
    const bool wasChanging = m_changingText;
    m_changingText = true;
    Guard self(this);
    WidgetEventArgs args(this);
    OnTextChanged(args);
    if (self)
        m_changingText = wasChanging;
}

void Editbox::OnTextChanged(WidgetEventArgs& args)
{
    // The one place where m_quietText takes effect: a quiet change ends here and doesn't reach the
    // base class.
    if (!m_quietText)
        Widget::OnTextChanged(args);
}

void Editbox::ClampToText()
{
    // Both selection ends are cut to the same length, so their order holds: with 3 characters
    // left, 2..7 becomes 2..3 and 5..7 becomes the empty 3..3.
    const uint32_t length = uint32_t(GetText().size());
    m_caret = std::min(m_caret, length);
    m_selStart = std::min(m_selStart, length);
    m_selEnd = std::min(m_selEnd, length);
}

// --- caret and selection ---------------------------------------------------

void Editbox::SetCaret(uint32_t index)
{
    // Clamped before the comparison, so moving right at the end of the text raises no event.
    index = std::min(index, uint32_t(GetText().size()));
    if (index == m_caret)
        return;
    m_caret = index;
    // Raised after m_caret has changed, so handlers read the new position.
    WidgetEventArgs args(this);
    OnPositionChanged(args);
}

void Editbox::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent("PositionChanged", args); }

void Editbox::OnEditboxFull(WidgetEventArgs& args) { LaunchEvent("EditboxFull", args); }

void Editbox::SetSelection(uint32_t a, uint32_t b)
{
    // Keeps start <= end, which the length subtractions elsewhere rely on. The ends aren't checked
    // against the text here; ClampToText or the reader does that.
    m_selStart = std::min(a, b);
    m_selEnd = std::max(a, b);
}

std::u16string Editbox::GetSelectedText() const
{
    const std::u16string& text = GetText();
    // The text may have been replaced since the selection was set. Clamping copies keeps this
    // method const and substr within range.
    const size_t start = std::min<size_t>(m_selStart, text.size());
    const size_t end = std::clamp<size_t>(m_selEnd, start, text.size());
    return text.substr(start, end - start);
}

uint32_t Editbox::WordStartBefore(uint32_t index) const
{
    // In "ab cd  " index 7 first backs over the spaces to 5, then over "cd" to 3. From 3, already
    // a word start, it goes on to the previous word and returns 0.
    const std::u16string& text = GetText();
    index = std::min<uint32_t>(index, uint32_t(text.size()));
    // The last non-space before the index...
    uint32_t i = index;
    while (i > 0 && IsSpace(text[i - 1]))
        --i;
    if (i == 0)
        return 0;
    // ...and the space before its word.
    uint32_t j = i - 1;
    while (j > 0 && !IsSpace(text[j - 1]))
        --j;
    return j;
}

uint32_t Editbox::NextWordStart(uint32_t index) const
{
    // In "ab cd  " index 0 passes "ab" and the space and gives 3; index 3 finds no further word
    // and gives the length, 7.
    const std::u16string& text = GetText();
    const uint32_t length = uint32_t(text.size());
    uint32_t i = std::min(index, length);
    while (i < length && !IsSpace(text[i]))
        ++i;
    if (i == length)
        return length;
    while (i < length && IsSpace(text[i]))
        ++i;
    return i;
}

void Editbox::MoveLeft(int32_t modifiers)
{
    ClampToText();
    const uint32_t k = m_caret;
    if (k == 0)
        return;
    // Read before SetCaret, whose event handlers could change the selection.
    const uint32_t s = m_selStart, e = m_selEnd;
    SetCaret((modifiers & ModCtrl) ? WordStartBefore(k) : k - 1);
    // Read back instead of computed, because SetCaret clamps, is virtual and runs handlers.
    const uint32_t c = m_caret;
    // With Shift, a caret still at or after the old start was the right end, so that end moves:
    // 2..5 with the caret going from 5 to 4 gives 2..4. A caret now before the start pulls the
    // start along: from 2 to 1 gives 1..5.
    if (!(modifiers & ModShift))
        SetSelection(c, c);
    else if (c != 0 && c >= s)
        SetSelection(s, c);
    else
        SetSelection(c, e);
}

void Editbox::MoveRight(int32_t modifiers)
{
    ClampToText();
    const uint32_t k = m_caret;
    const uint32_t s = m_selStart, e = m_selEnd;
    // k + 1 may pass the end; SetCaret clamps it. There is no early return, so a plain Right at
    // the end still drops the selection.
    SetCaret((modifiers & ModCtrl) ? NextWordStart(k) : k + 1);
    const uint32_t c = m_caret;
    // The mirror of MoveLeft: 2..5 with the caret going from 2 to 3 shrinks to 3..5, while an
    // empty 3..3 with the caret going to 4 grows to 3..4.
    if (!(modifiers & ModShift))
        SetSelection(c, c);
    else if (c != GetText().size() && c <= e)
        SetSelection(c, e);
    else
        SetSelection(s, c);
}

void Editbox::MoveHome(int32_t modifiers)
{
    ClampToText();
    const uint32_t k = m_caret;
    const uint32_t s = m_selStart, e = m_selEnd;
    SetCaret(0);
    // With Shift the end away from the caret stays fixed. For 2..5, a caret at 5 gives 0..2 and a
    // caret at 2 gives 0..5.
    if (!(modifiers & ModShift))
        SetSelection(m_caret, m_caret);
    else
        SetSelection(0, k != s ? s : e);
}

void Editbox::MoveEnd(int32_t modifiers)
{
    ClampToText();
    const uint32_t k = m_caret;
    const uint32_t s = m_selStart, e = m_selEnd;
    const uint32_t length = uint32_t(GetText().size());
    SetCaret(length);
    // The fixed end is again the one away from the caret: for 2..5 in 9 characters, a caret at 5
    // gives 2..9 and a caret at 2 gives 5..9.
    if (!(modifiers & ModShift))
        SetSelection(m_caret, m_caret);
    else
        SetSelection(k == e ? s : e, length);
}

// --- editing ---------------------------------------------------------------

char16_t Editbox::FilterChar(char16_t c) const
{
    // Capitals are 32 below their small letters in both alphabets; in the
    // Cyrillic one that is not a single bit (U+0420 to U+042F have it set).
    char16_t small = c;
    // Letters outside these two ranges, such as U+0401, keep their case under either rule.
    if ((c >= u'A' && c <= u'Z') || (c >= 0x410 && c <= 0x42F))
        small = char16_t(c + 32);
    // The case rule runs before the set is asked, so a set of capitals only still accepts typed
    // small letters when the rule is Upper.
    if ((small >= u'a' && small <= u'z') || (small >= 0x430 && small <= 0x44F)) {
        if (m_charCase == Upper)
            c = char16_t(small - 32);
        else if (m_charCase == Lower)
            c = small;
    }
    // The set has 256 bits; the first test also keeps larger characters from indexing past it.
    if (c > 255 || m_charset[c])
        return c;
    return 0;
}

void Editbox::SetCharset(std::string_view allowed)
{
    // Replaces the old set altogether. After an empty text only characters above 255 get through.
    m_charset.reset();
    // Where char is signed, a byte such as 0xE0 would become a huge index and make set() throw,
    // hence the cast.
    for (char c : allowed)
        m_charset.set(static_cast<unsigned char>(c));
}

bool Editbox::InsertChar(char16_t c)
{
    ClampToText();
    const char16_t filtered = FilterChar(c);
    // A dropped character counts as handled, so Paste skips it and goes on with the next one.
    if (!filtered)
        return true;

    // The limit counts the text as it will be once the selection is replaced.
    std::u16string remaining = GetText();
    // Relies on the ClampToText above: erase throws if the start lies past the end of the text.
    remaining.erase(m_selStart, m_selEnd - m_selStart);
    bool full = false;
    // A maximum of 0 means the width is the limit: text, new character and caret glyph must fit
    // together. Without a font nothing is refused.
    if (m_maxLength == 0) {
        if (aFont* font = MeasureFont())
            full = float(GetWidth()) < TextWidth(font, remaining + CursorText() + filtered);
    } else {
        // With a maximum of 5, a full text with 2 characters selected leaves 3, so the character
        // is accepted.
        full = int64_t(remaining.size()) >= int64_t(m_maxLength);
    }
    // Decided before anything is removed, so a refused character leaves the text and the selection
    // as they were.
    if (full) {
        WidgetEventArgs args(this);
        OnEditboxFull(args);
        return false;
    }

    Guard self(this);
    // Reports the removal with its own "TextChanged", before the one for the insertion. Its
    // handlers may alter the text or destroy the widget, hence the check, the second clamp and the
    // fresh copy of the text.
    DeleteSelection();
    if (!self)
        return false;
    ClampToText();
    std::u16string text = GetText();
    text.insert(text.begin() + m_caret, filtered);
    ChangeText(std::move(text), true);
    if (!self)
        return false;
    // The caret steps over the new character only now, so "TextChanged" handlers still see it in
    // front of that character.
    SetCaret(m_caret + 1);
    SetSelection(m_caret, m_caret);
    return true;
}

void Editbox::EraseText(uint32_t index, uint32_t count)
{
    std::u16string text = GetText();
    // An index past the end would make erase throw; a count that runs past the end is simply cut
    // short.
    if (index >= text.size() || count == 0)
        return;
    text.erase(index, count);
    // Quiet, so that callers can first bring caret and selection in line with the shorter text and
    // then call NotifyTextChanged.
    ChangeText(std::move(text), false);
}

void Editbox::DeleteSelection()
{
    ClampToText();
    if (m_selStart == m_selEnd)
        return;
    const uint32_t start = m_selStart;
    Guard self(this);
    EraseText(start, m_selEnd - start);
    if (!self)
        return;
    // Selection and caret are settled before the report, so "TextChanged" handlers don't see
    // positions that belong to the old text.
    m_selStart = m_selEnd = start;
    SetCaret(start);
    if (self)
        NotifyTextChanged();
}

void Editbox::DeleteBack(int32_t modifiers)
{
    ClampToText();
    if (m_selStart != m_selEnd) {
        DeleteSelection();
        return;
    }
    const uint32_t k = m_caret;
    if (k == 0)
        return;
    // In "ab cd" with the caret at 5, Ctrl finds the word start 3 and takes 2 characters, leaving
    // "ab ".
    const uint32_t count = (modifiers & ModCtrl) ? k - WordStartBefore(k) : 1;
    Guard self(this);
    // The caret moves before the characters go, so it doesn't point past the shortened text in
    // between.
    SetCaret(k - count);
    SetSelection(k - count, k - count);
    EraseText(k - count, count);
    if (self)
        NotifyTextChanged();
}

void Editbox::DeleteForward(int32_t modifiers)
{
    ClampToText();
    if (m_selStart != m_selEnd) {
        DeleteSelection();
        return;
    }
    const uint32_t k = m_caret;
    if (k >= GetText().size())
        return;
    // Ctrl also takes the spaces after the word: "ab cd" with the caret at 0 loses 3 characters
    // and becomes "cd". The caret itself stays where it is.
    const uint32_t count = (modifiers & ModCtrl) ? NextWordStart(k) - k : 1;
    Guard self(this);
    EraseText(k, count);
    if (self)
        NotifyTextChanged();
}

void Editbox::Paste()
{
    const std::u16string text = GetClipboardText();
    Guard self(this);
    // self is tested first, since a handler run by the last insertion may have destroyed the
    // widget. The first accepted character replaces the selection; later ones follow it, each with
    // its own "TextChanged".
    for (char16_t c : text)
        if (!self || !InsertChar(c))
            break;
}

// --- clipboard and keyboard layout -----------------------------------------

bool Editbox::CopyToClipboard(const std::u16string& text) { return plat::clipboard::SetText(text); }

std::u16string Editbox::GetClipboardText()
{
    const plat::clipboard::Contents contents = plat::clipboard::Read();
    // A clipboard that couldn't be opened reads as empty, so Paste then changes nothing.
    if (!contents.opened)
        return std::u16string();
    if (contents.unicode)
        return *contents.unicode;
    if (contents.legacy)
        return a_cp1251ToWide(*contents.legacy);
    return std::u16string();
}

uint8_t Editbox::MapLatinToCyrillic(uint8_t c)
{
    const std::string name = plat::input::KeyboardLayoutName();
    uint32_t layout = 0;
    // Reads the leading digits as a decimal number, so "00000409" gives 409; a letter ends the
    // number.
    for (char digit : name) {
        if (digit < '0' || digit > '9')
            break;
        layout = layout * 10 + uint32_t(digit - '0');
    }
    // Only this layout switches the mapping off. Under others the table applies, and characters it
    // lacks come back unchanged.
    if (layout == 409)
        return c;
    for (const KeyPair& pair : RussianLayout)
        if (uint8_t(pair.key) == c)
            return pair.code;
    return c;
}

// --- keys ------------------------------------------------------------------

char16_t Editbox::TypedChar(const KeybEventArgs& args) const
{
    // The keypad digit wins over the event's character: key 71 types '7' whatever came with it.
    uint8_t c = args.character;
    if (const char digit = KeypadDigit(args.key))
        c = uint8_t(digit);
    // Here the byte goes on as it is and FilterChar checks it against the set. The path below
    // yields wide characters instead, and Cyrillic letters, being above 255, pass every set.
    if (!m_allowCyrillic)
        return c;
    const std::u16string wide = a_cp1251ToWide(std::string(1, char(MapLatinToCyrillic(c))));
    return wide.empty() ? char16_t(0) : wide[0];
}

void Editbox::OnKeyDown(KeybEventArgs& args)
{
    Guard self(this);
    ClampToText();
    const int32_t mods = args.modifiers;
    // Without Ctrl or with copy and paste disallowed, these four keys fall to the second switch
    // and are treated as typed characters.
    const bool clipboardKey = m_allowCopyPaste && (mods & ModCtrl) &&
                              (args.key == KeyA || args.key == KeyX || args.key == KeyC || args.key == KeyV);
    if (clipboardKey) {
        switch (args.key) {
        case KeyA:
            SetSelection(0, uint32_t(GetText().size()));
            SetCaret(uint32_t(GetText().size()));
            break;
        case KeyC:
            // Nothing selected: the clipboard keeps what it has.
            if (m_selStart != m_selEnd)
                CopyToClipboard(GetSelectedText());
            break;
        case KeyX:
            if (m_selStart != m_selEnd) {
                CopyToClipboard(GetSelectedText());
                // DeleteForward removes a selection before it looks at the modifiers, so the held
                // Ctrl doesn't take a word.
                DeleteForward(mods);
            }
            break;
        default:
            Paste();
            break;
        }
    } else {
        switch (args.key) {
        case KeyBackspace: DeleteBack(mods); break;
        case KeyHome: MoveHome(mods); break;
        case KeyLeft: MoveLeft(mods); break;
        case KeyRight: MoveRight(mods); break;
        case KeyEnd: MoveEnd(mods); break;
        case KeyDelete: DeleteForward(mods); break;
        default: InsertChar(TypedChar(args)); break;
        }
    }
    // Any of the edits above may have run a handler that destroyed the widget.
    if (!self)
        return;
    // Restarts the blink, so the caret stays visible during steady typing.
    m_blinkTimer = 0.f;
    UpdateScroll();
    Widget::OnKeyDown(args);
}

void Editbox::UpdateScroll()
{
    aFont* font = MeasureFont();
    if (!font)
        return;
    const std::u16string& text = GetText();
    // The caret glyph needs room too, so its width is part of the right-hand test.
    const float cw = TextWidth(font, CursorText());
    const float x = TextWidth(font, std::u16string_view(text).substr(0, std::min<size_t>(m_caret, text.size())));
    const float width = float(GetWidth());
    // In a box 100 wide, a caret at 130 with a glyph 4 wide sets the scroll to -34, which puts the
    // glyph's right edge at 100. Going back to the start, -34 + 0 is negative and the scroll
    // returns to 0.
    if (m_scroll + x + cw > width)
        m_scroll = width - x - cw;
    else if (m_scroll + x < 0.f)
        m_scroll = -x;
}

// --- focus, blink and drawing ----------------------------------------------

void Editbox::OnFocusGain(WidgetEventArgs& args)
{
    if (m_allowCopyPaste)
        SetSelection(0, uint32_t(GetText().size()));
    ResetBlink();
    // SetCaret may raise "PositionChanged", whose handler could destroy the widget before the base
    // class is called.
    Guard self(this);
    SetCaret(uint32_t(GetText().size()));
    if (self)
        Widget::OnFocusGain(args);
}

void Editbox::ResetBlink()
{
    m_blinkTimer = 0.f;
    m_caretShown = true;
}

void Editbox::UpdateSelf(float dt)
{
    if (IsFocused()) {
        const float period = m_cursorOnTime + m_cursorOffTime;
        // With the default 0.7 and 0.7, a timer of 1.3 plus 0.2 wraps from 1.5 to 0.1 and the
        // caret shows again. The test for a positive period avoids fmod by zero, which gives NaN.
        m_blinkTimer = period > 0.f ? std::fmod(m_blinkTimer + dt, period) : 0.f;
        m_caretShown = m_blinkTimer < m_cursorOnTime;
    }
    Widget::UpdateSelf(dt);
}

std::u16string Editbox::CursorText() const { return a_cp1251ToWide(std::string(1, char(m_cursorChar))); }

aFont* Editbox::MeasureFont() const
{
    aFont* font = GetFont(true);
    // Sets the size on the font object itself, so call this before measuring or drawing; TextWidth
    // uses whatever size is set.
    if (font)
        font->setSize(GetFontSize(true));
    return font;
}

float Editbox::TextWidth(aFont* font, std::u16string_view text) const
{
    return font ? font->getTextSize(std::u16string(text)).x : 0.f;
}

aGDI* Editbox::Painter() { return SelectionPainter(); }

void Editbox::DrawSelf()
{
    aFont* font = MeasureFont();
    if (!font)
        return;
    // Without a graph server the viewport is neither changed nor restored.
    aGraphServer* graph = aGraphServer::get();
    const aRect saved = graph ? graph->getViewport() : aRect();
    const aRect own = GetRect();
    // Clips scrolled text to the box, and to the viewport already in force. The return for a
    // missing font comes earlier, so it leaves nothing to restore.
    if (graph)
        graph->setViewport(saved.Intersect(own));

    const std::u16string& text = GetText();
    // Local clamps, because the text may have been replaced since the positions were last
    // adjusted.
    const size_t caret = std::min<size_t>(m_caret, text.size());
    const size_t selStart = std::min<size_t>(m_selStart, text.size());
    const size_t selEnd = std::clamp<size_t>(m_selEnd, selStart, text.size());
    const aVec2 size = font->getTextSize(text);
    const float y = float(own.y) + (float(GetHeight()) - size.y) / 2.f;
    // Centring holds only until the text is scrolled: 60 wide in a box of 100 starts at 20, but a
    // negative scroll places the text by itself so the caret stays in view.
    const float x =
        float(own.x) + ((m_centered && m_scroll >= 0.f) ? (float(GetWidth()) - size.x) / 2.f : m_scroll);
    const float alpha = GetAlpha(false);
    const bool enabled = IsEnabled(false);

    // Drawn before the text, so the letters lie on top of the selection.
    if (m_allowCopyPaste && selStart != selEnd && IsFocused() && enabled)
        if (aGDI* gdi = Painter()) {
            const std::u16string_view view(text);
            gdi->color = m_selectionColor.ToARGB(m_selectionColor.alpha * alpha);
            gdi->drawRect(x + TextWidth(font, view.substr(0, selStart)), y,
                          TextWidth(font, view.substr(selStart, selEnd - selStart)),
                          font->getLineHeight() * GetFontSize(true), true);
        }

    const WidgetColor& color = enabled ? m_normalTextColor : m_disabledTextColor;
    font->setColor(color.ToARGB(color.alpha * alpha));
    font->draw(x, y, text, m_drawFlags);

    if (IsFocused() && enabled && m_caretShown) {
        font->setColor(m_cursorColor.ToARGB(m_cursorColor.alpha * alpha));
        // The glyph is drawn over the finished text at the width of the characters before it; the
        // text after the caret doesn't shift.
        font->draw(x + TextWidth(font, std::u16string_view(text).substr(0, caret)), y, CursorText(), m_drawFlags);
    }
    if (graph)
        graph->setViewport(saved);
}

} // namespace GUI
