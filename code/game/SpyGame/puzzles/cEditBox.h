#pragma once
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class aSound;
class CSpyItem;
class CSpyObjText;

namespace chp {

// One-line text input over a text item of a room: the input server's key
// presses in their order, a caret with key repeat, the text written into the
// item's text object.
class cEditBox {
public:
    // Called with empty event arguments.
    using Handler = std::function<void()>;

    static constexpr float BlinkTime = 0.7f;
    static constexpr float RepeatDelay = 0.7f;
    static constexpr float RepeatInterval = 0.05f;
    static constexpr int KeyBackspace = 14, KeyTab = 15, KeyEnter = 28, KeyLeftShift = 42, KeyRightShift = 54,
                         KeyPadEnter = 156, KeyHome = 199, KeyLeft = 203, KeyRight = 205, KeyEnd = 207,
                         KeyDelete = 211;

    cEditBox();
    virtual ~cEditBox();
    cEditBox(const cEditBox&) = delete;
    cEditBox& operator=(const cEditBox&) = delete;

    void Attach(CSpyItem* item, aSound* keySound);
    void SetText(const std::string& text, bool writeToItem);
    void Update(float dt);
    void RenderCaret() const;
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    // The character a key types with the given Shift and Caps Lock states
    // (US layout), 0 for none.
    static char KeyCharacter(int key, bool shift, bool capsLock);
    // The input server's code of a key (0 up, 1 released, 2 pressed, 3 held).
    static int KeyState(int key);
    // Left or right Shift pressed or held.
    static bool IsShiftDown();

    CSpyItem* GetItem() const { return m_item; }
    const std::string& GetText() const { return m_text; }
    int32_t GetCaret() const { return m_caret; }
    void SetCaret(int32_t caret) { m_caret = caret; }
    int32_t GetLastKey() const { return m_lastKey; }
    float GetBlinkTimer() const { return m_blinkTimer; }
    bool IsShown() const { return m_shown != 0; }
    void SetShown(bool shown) { m_shown = shown ? 1 : 0; }
    bool IsEditable() const { return m_editable != 0; }
    bool IsTypedInto() const { return m_typedInto != 0; }
    uint16_t GetWidthLimit() const { return m_widthLimit; }
    void SetWidthLimit(uint16_t limit) { m_widthLimit = limit; }
    float GetFontSize() const { return m_fontSize; }
    void SetKeySound(aSound* sound) { m_keySound = sound; }
    void SetEnterHandler(Handler handler) { m_enterHandler = std::move(handler); }
    void SetChangeHandler(Handler handler) { m_changeHandler = std::move(handler); }
    // The focus candidate: editable with its item shown.
    bool CanFocus() const;

private:
    CSpyObjText* Text() const;
    float TextWidth(const std::string& text) const;
    bool Typing(float dt);
    // One key pressed (or repeated); true when it was Enter.
    bool TypeKey(int key, bool shift, bool capsLock);

    uint8_t m_caretChar = '|';
    float m_fontSize = -1.f;
    uint32_t m_textColor = 0xFFFFFFFF;
    CSpyItem* m_item = nullptr; // not owned
    std::string m_text;         // Windows-1251
    int32_t m_caret = 0;
    int32_t m_lastKey = -1;
    float m_blinkTimer = 0.f;
    float m_repeatInterval = 0.f;
    float m_repeatDelay = 0.f;
    uint8_t m_shown = 0;
    uint8_t m_editable = 1;
    uint8_t m_typedInto = 0;
    uint16_t m_reserved30 = 30;
    uint16_t m_widthLimit = 100;
    aSound* m_keySound = nullptr; // not owned
    Handler m_enterHandler, m_changeHandler, m_lockedKeyHandler;
};

} // namespace chp
