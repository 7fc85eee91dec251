/*
 * Edits one line of text from the input server's key events and shows it in a room item. Update
 * runs the timers first, then Typing passes each press, or a repeat of the held key, to TypeKey,
 * which changes m_text and the caret. Update then compares the text with its earlier copy and only
 * on a difference writes the item, plays the sound and may call the change handler. Attach must
 * come first, as Update and RenderCaret do nothing without a visible item.
 */
#include "game/SpyGame/puzzles/cEditBox.h"

#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObjText.h"

#include "platform/input/Input.h"
#include "umbr/gfx/aFont.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_string.h"
#include "umbr/sound/aSound.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace chp {

namespace {

// Per key: the character typed without and with Shift on a US layout.
struct KeyChars {
    char plain = 0;
    char shifted = 0;
};

std::array<KeyChars, 256> MakeKeyTable()
{
    std::array<KeyChars, 256> table{};
    // Fills consecutive key codes, so in the row starting at 16 'q' is key 16 and 'w' key 17. Both
    // strings must have the same length, because only plain is tested for its end.
    auto row = [&](int first, const char* plain, const char* shifted) {
        for (size_t i = 0; plain[i]; ++i)
            table[size_t(first) + i] = {plain[i], shifted[i]};
    };
    row(2, "1234567890-=", "!@#$%^&*()_+");
    row(16, "qwertyuiop[]", "QWERTYUIOP{}");
    row(30, "asdfghjkl;'`", "ASDFGHJKL:\"~");
    row(43, "\\zxcvbnm,./", "|ZXCVBNM<>?");
    table[57] = {' ', 0};
    return table;
}

// Keypad digits type the main row's digits whatever Num Lock says.
int MainRowKey(int key)
{
    // Results are key codes, not digits: keypad key 71 becomes key 8, whose plain character in the
    // table is '7'.
    switch (key) {
    case 71: return 8;
    case 72: return 9;
    case 73: return 10;
    case 75: return 5;
    case 76: return 6;
    case 77: return 7;
    case 79: return 2;
    case 80: return 3;
    case 81: return 4;
    case 82: return 11;
    default: return key;
    }
}

bool Allowed(char c)
{
    // strchr also finds the terminating zero, so without the test for 0 a key with no character
    // would be accepted.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != 0 && std::strchr(" '*+-./_", c) != nullptr);
}

bool IsDown(int state) { return state == aInputServer::Pressed || state == aInputServer::Held; }

} // namespace

int cEditBox::KeyState(int key)
{
    const aInputServer* input = aInputServer::Get();
    return input ? input->GetKeyState(key) : aInputServer::Up;
}

bool cEditBox::IsShiftDown() { return IsDown(KeyState(KeyLeftShift)) || IsDown(KeyState(KeyRightShift)); }

cEditBox::cEditBox() = default;
cEditBox::~cEditBox() = default;

char cEditBox::KeyCharacter(int key, bool shift, bool capsLock)
{
    static const std::array<KeyChars, 256> table = MakeKeyTable();
    key = MainRowKey(key);
    if (key < 0 || key >= 256)
        return 0;
    const char c = shift ? table[size_t(key)].shifted : table[size_t(key)].plain;
    // Caps Lock flips letters after Shift has been applied, so both together give a small letter.
    // Digits and signs depend on Shift alone.
    if (capsLock && c >= 'a' && c <= 'z')
        return char(c - 'a' + 'A');
    if (capsLock && c >= 'A' && c <= 'Z')
        return char(c - 'A' + 'a');
    return c;
}

CSpyObjText* cEditBox::Text() const { return m_item ? dynamic_cast<CSpyObjText*>(m_item->GetMainObject()) : nullptr; }

bool cEditBox::CanFocus() const { return m_editable && m_item && m_item->IsVisible(); }

void cEditBox::Attach(CSpyItem* item, aSound* keySound)
{
    m_item = item;
    if (m_item)
        m_item->SetVisible(m_shown != 0);
    if (const CSpyObjText* text = Text()) {
        m_fontSize = text->GetFontSize();
        m_textColor = text->GetTextColor();
    }
    m_keySound = keySound;
    m_typedInto = 0;
    // Leaves a margin of 25: an item 200 wide gives a limit of 175.
    m_widthLimit = uint16_t(int(m_item ? m_item->GetWidthF() : 0.f) - 25);
}

void cEditBox::SetText(const std::string& text, bool writeToItem)
{
    m_repeatInterval = m_repeatDelay = 0.f;
    m_lastKey = -1;
    m_text = text;
    // Until the user has typed, the caret goes to the end of a new text. Afterwards it keeps its
    // place and is only pulled back into range: caret 5 in a new text of 3 characters becomes 3.
    if (!m_typedInto)
        m_caret = int32_t(m_text.size());
    m_caret = std::clamp(m_caret, 0, int32_t(m_text.size()));
    if (writeToItem && m_item)
        m_item->SetText(a_cp1251ToWide(m_text), true);
}

float cEditBox::TextWidth(const std::string& text) const
{
    const CSpyObjText* object = Text();
    aFont* font = object ? object->GetFont() : nullptr;
    if (!font)
        return 0.f;
    const float kept = font->getSize();
    font->setSize(object->GetFontSize());
    const float width = font->getTextSize(a_cp1251ToWide(text)).x;
    font->setSize(kept);
    return width;
}

bool cEditBox::TypeKey(int key, bool shift, bool capsLock)
{
    m_blinkTimer = 0.f;
    m_lastKey = key;
    if (!m_editable) {
        if (m_lockedKeyHandler)
            m_lockedKeyHandler();
        return false;
    }
    const auto length = int32_t(m_text.size());
    switch (key) {
    case KeyRight: m_caret = std::min(m_caret + 1, length); break;
    case KeyLeft: m_caret = std::max(m_caret - 1, 0); break;
    case KeyHome: m_caret = 0; break;
    case KeyEnd: m_caret = length; break;
    case KeyBackspace:
        if (m_caret > 0 && m_caret <= length) {
            m_text.erase(size_t(m_caret - 1), 1);
            --m_caret;
        }
        break;
    case KeyDelete:
        if (m_caret >= 0 && m_caret < length)
            m_text.erase(size_t(m_caret), 1);
        break;
    case KeyEnter:
    case KeyPadEnter:
        if (m_enterHandler)
            m_enterHandler();
        return true;
    default: {
        const char c = KeyCharacter(key, shift, capsLock);
        // The width is measured before the new character is added, so with a limit of 175 a text
        // 174 wide still takes one more.
        if (Allowed(c) && TextWidth(m_text) < float(m_widthLimit)) {
            const int32_t at = std::clamp(m_caret, 0, length);
            m_text.insert(size_t(at), 1, c);
            m_caret = at + 1;
        }
    }
    }
    return false;
}

// The keys of one frame, in the order they came, each with the Shift of its
// moment; true when Enter was typed (the keys after it are not typed).
bool cEditBox::Typing(float)
{
    const aInputServer* input = aInputServer::Get();
    if (!input)
        return false;
    const bool caps = plat::input::GetLockKeys().capsLock;
    bool pressed = false;
    for (const plat::input::KeyEvent& e : input->GetKeyEvents()) {
        if (!e.down) {
            // Only the release of the latest key stops repeating; letting go of an earlier one
            // leaves it running.
            if (e.key == m_lastKey) {
                m_repeatDelay = 0.f;
                m_lastKey = -1;
            }
            continue;
        }
        pressed = true;
        m_repeatDelay = RepeatDelay;
        if (TypeKey(e.key, e.shift, caps))
            return true;
    }
    // The last key held on repeats after its delay.
    if (!pressed && m_lastKey >= 0 && KeyState(m_lastKey) == aInputServer::Held && m_repeatInterval <= 0.f &&
        m_repeatDelay <= 0.f) {
        // One repeat per call at most. With frames of 0.02 s the interval falls from 0.05 to 0.03,
        // 0.01 and -0.01, so the key repeats every third frame.
        m_repeatInterval = RepeatInterval;
        return TypeKey(m_lastKey, IsShiftDown(), caps);
    }
    return false;
}

void cEditBox::Update(float dt)
{
    if (!m_shown || !m_item || !m_item->IsVisible())
        return;
    const std::string before = m_text;
    if (m_lastKey >= 0 && KeyState(m_lastKey) == aInputServer::Released) {
        m_repeatDelay = 0.f;
        m_lastKey = -1;
    }
    m_blinkTimer += dt;
    // The caret shows while the timer is above 0, so jumping to -0.7 gives equal times shown and
    // hidden.
    if (m_blinkTimer > BlinkTime)
        m_blinkTimer = -BlinkTime;
    if (m_repeatInterval > 0.f)
        m_repeatInterval -= dt;
    if (m_repeatDelay > 0.f)
        m_repeatDelay -= dt;
    const bool enter = Typing(dt);
    if (m_text == before)
        return;
    // The handler runs before the item is written: GetText is already new, the item still old, and
    // a SetText made in the handler is what gets shown. It must not destroy this box, whose
    // members are used afterwards.
    if (m_changeHandler && !enter)
        m_changeHandler();
    m_typedInto = 1;
    m_item->SetText(a_cp1251ToWide(m_text), true);
    if (m_keySound)
        m_keySound->Play(false, false);
}

void cEditBox::RenderCaret() const
{
    if (!m_shown || !m_item || !m_item->IsVisible() || m_caret < 0 || m_blinkTimer <= 0.f)
        return;
    const CSpyObjText* object = Text();
    aFont* font = object ? object->GetFont() : nullptr;
    if (!font)
        return;
    const float size = object->GetFontSize();
    uint32_t horz = 0, vert = 0;
    int32_t horzBorder = 0, vertBorder = 0;
    object->GetBorders(horz, vert, horzBorder, vertBorder);
    const uint32_t keptColour = font->getColor();
    const float keptSize = font->getSize();
    font->setColor(m_textColor);
    font->setSize(size);
    const float caretSize = m_fontSize == -1.f ? size : m_fontSize;

    const std::u16string wide = a_cp1251ToWide(m_text);
    const size_t before = std::min(size_t(m_caret), wide.size());
    const aVec2 at = m_item->GetPosition();
    const float width = m_item->GetWidthF(), height = m_item->GetHeightF();
    float x = at.x + font->getTextSize(wide.substr(0, before)).x;
    // Alignment code 1 means right, 2 centred, others left. In a centred item 200 wide, a text 80
    // wide with 30 before the caret puts it at 30 + 100 - 40 = 90 from the item's left.
    if (horz == 1)
        x += width - font->getTextSize(wide).x - float(horzBorder);
    else if (horz == 2)
        x += width * 0.5f - font->getTextSize(wide).x * 0.5f;
    else
        x += float(horzBorder);
    const float glyph = float(font->getCharRect(m_caretChar).height);
    float y = at.y - glyph * (caretSize - size) * 0.5f;
    if (vert == 0)
        y += float(vertBorder);
    else if (vert == 1)
        y += height - glyph - float(vertBorder);
    else if (vert == 2)
        y += height * 0.5f - glyph * 0.5f;
    // The caret's own size is set only now, because the measuring above needs the size of the
    // text. Colour and size are put back after drawing.
    font->setSize(caretSize);
    font->draw(x, y, std::u16string(1, char16_t(m_caretChar)), aFont::IntXY);
    font->setColor(keptColour);
    font->setSize(keptSize);
}

void cEditBox::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeValue(unit, m_caretChar);
    SerializeValue(unit, m_fontSize);
    SerializeValue(unit, m_textColor);
    SerializeString(unit, m_text);
    SerializeValue(unit, m_caret);
    SerializeValue(unit, m_lastKey);
    SerializeValue(unit, m_blinkTimer);
    SerializeValue(unit, m_repeatInterval);
    SerializeValue(unit, m_repeatDelay);
    SerializeValue(unit, m_shown);
    SerializeValue(unit, m_editable);
    SerializeValue(unit, m_reserved30);
    if (unit.mode == aSerializeUnit::MODE_LOAD) {
        // Clearing the flag makes SetText move the caret to the end of the loaded text; SetText
        // also drops the loaded last key and repeat timers.
        m_typedInto = 0;
        SetText(m_text, true);
    }
}

} // namespace chp
