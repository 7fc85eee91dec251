// GUI::Server: the per-frame input dispatch, focus and hover.
#include "platform/input/Input.h"
#include "umbr/gui/MouseCursor.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aInputServer.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace GUI {

namespace {

// Modifier bits of the keyboard arguments.
constexpr int32_t InputModShift = 1, InputModCtrl = 2, ModAlt = 4, ModCapsLock = 8, ModScrollLock = 16, ModNumLock = 32;

// Characters 32..126 in order: the shift flag and the key code that type them
// on the US English layout.
struct KeyChar {
    bool shift;
    uint8_t key;
};
// The position is the character code minus 32, and KeyToChar depends on that order: 'A' is 65 and
// sits at index 33, 'a' is 97 and sits at index 65. Adding or moving an entry shifts the
// characters after it.
constexpr KeyChar KeyCharTable[95] = {
    {false, 0x39}, {true, 0x02},  {true, 0x28},  {true, 0x04},  {true, 0x05},  {true, 0x06},  {true, 0x08},
    {false, 0x28}, {true, 0x0A},  {true, 0x0B},  {true, 0x09},  {true, 0x0D},  {false, 0x33}, {false, 0x0C},
    {false, 0x34}, {false, 0x35}, {false, 0x0B}, {false, 0x02}, {false, 0x03}, {false, 0x04}, {false, 0x05},
    {false, 0x06}, {false, 0x07}, {false, 0x08}, {false, 0x09}, {false, 0x0A}, {true, 0x27},  {false, 0x27},
    {true, 0x33},  {false, 0x0D}, {true, 0x34},  {true, 0x35},  {true, 0x03},
    // A..Z
    {true, 0x1E}, {true, 0x30}, {true, 0x2E}, {true, 0x20}, {true, 0x12}, {true, 0x21}, {true, 0x22},
    {true, 0x23}, {true, 0x17}, {true, 0x24}, {true, 0x25}, {true, 0x26}, {true, 0x32}, {true, 0x31},
    {true, 0x18}, {true, 0x19}, {true, 0x10}, {true, 0x13}, {true, 0x1F}, {true, 0x14}, {true, 0x16},
    {true, 0x2F}, {true, 0x11}, {true, 0x2D}, {true, 0x15}, {true, 0x2C},
    // [ \ ] ^ _ `
    {false, 0x1A}, {false, 0x2B}, {false, 0x1B}, {true, 0x07}, {true, 0x0C}, {false, 0x29},
    // a..z
    {false, 0x1E}, {false, 0x30}, {false, 0x2E}, {false, 0x20}, {false, 0x12}, {false, 0x21}, {false, 0x22},
    {false, 0x23}, {false, 0x17}, {false, 0x24}, {false, 0x25}, {false, 0x26}, {false, 0x32}, {false, 0x31},
    {false, 0x18}, {false, 0x19}, {false, 0x10}, {false, 0x13}, {false, 0x1F}, {false, 0x14}, {false, 0x16},
    {false, 0x2F}, {false, 0x11}, {false, 0x2D}, {false, 0x15}, {false, 0x2C},
    // { | } ~
    {true, 0x1A}, {true, 0x2B}, {true, 0x1B}, {true, 0x29},
};

// Limits the Caps Lock flip to letters; flipping bit 0x20 of '1' (0x31) would give the control
// code 0x11.
bool IsLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The widget and its ancestors, root first.
std::vector<Widget*> Chain(Widget* widget)
{
    // Null gives an empty chain, which SetMouseOverWidget relies on when the hover starts or ends
    // at nothing.
    std::vector<Widget*> chain;
    for (Widget* w = widget; w; w = w->GetParent())
        chain.push_back(w);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Null counts as unusable, so callers can pass m_hovered or m_focused unchecked.
bool Usable(const Widget* widget) { return widget && widget->IsEnabled(false); }

} // namespace

// Searches the table for the key with exactly this shift state. Key 0x1E with Shift finds index
// 33, 'A'; with Caps Lock on as well it is flipped back to 'a'. Ctrl and Alt are not considered,
// so a key held with them still yields its character.
uint8_t Server::KeyToChar(int32_t key, int32_t modifiers)
{
    const bool shift = (modifiers & InputModShift) != 0;
    for (int i = 0; i < 95; ++i) {
        if (KeyCharTable[i].key != key || KeyCharTable[i].shift != shift)
            continue;
        uint8_t c = uint8_t(32 + i);
        if ((modifiers & ModCapsLock) && IsLetter(c))
            c = uint8_t(c ^ 0x20);
        return c;
    }
    return 0;
}

int32_t Server::GetModifiers() const
{
    int32_t bits = 0;
    if (m_input) {
        auto down = [&](int key) { return IsDown(m_input->GetKeyState(key)); };
        // Either key of a pair is enough to set the bit.
        if (down(0x2A) || down(0x36))
            bits |= InputModShift;
        if (down(0x1D) || down(0x9D))
            bits |= InputModCtrl;
        if (down(0x38) || down(0xB8))
            bits |= ModAlt;
    }
    // The lock states come from the platform layer, so they are reported even without an input
    // server.
    const plat::input::LockKeys locks = plat::input::GetLockKeys();
    if (locks.capsLock)
        bits |= ModCapsLock;
    if (locks.scrollLock)
        bits |= ModScrollLock;
    if (locks.numLock)
        bits |= ModNumLock;
    return bits;
}

void Server::ResetInput()
{
    m_focused = nullptr;
    m_hovered = nullptr;
    m_pressed = nullptr;
    m_heldButton = NoButton;
    // A button still down from before the reset was pressed on no widget of
    // now: it stays held by none until it is let go.
    if (m_input)
        for (int button = aInputServer::Left; button <= aInputServer::Middle; ++button)
            if (IsDown(m_input->GetMouseButtonState(button))) {
                // The first button found down is taken. With m_pressed null its later release
                // reaches no widget.
                m_heldButton = button;
                break;
            }
    m_lastMouseX = 0;
    m_lastMouseY = 0;
    m_currentCursor = nullptr;
    m_cursorsShown = true;
    m_repeatKey = NoKey;
    m_repeatTimer = 0.f;
    m_repeatStarted = false;
    // A key still held after this counts as newly pressed in the next UpdateKeys.
    std::memset(m_keyDown, 0, sizeof(m_keyDown));
}

MouseEventArgs Server::MouseArgs(Widget* widget) const
{
    MouseEventArgs args(widget);
    args.modifiers = m_modifiers;
    args.button = m_heldButton;
    args.wheel = m_wheel;
    // Relative to the widget's corner: pointer x 120 over a widget at absolute x 100 gives 20. The
    // widget must not be null.
    args.x = m_mouseX - widget->GetAbsoluteX();
    args.y = m_mouseY - widget->GetAbsoluteY();
    args.dx = m_dx;
    args.dy = m_dy;
    return args;
}

KeybEventArgs Server::KeyArgs(Widget* widget, int32_t key, int32_t modifiers) const
{
    KeybEventArgs args(widget);
    // Passed in rather than read from m_modifiers, because queued key events carry the modifiers
    // of their own moment.
    args.modifiers = modifiers;
    args.key = key;
    args.character = KeyToChar(key, modifiers);
    return args;
}

void Server::Update(float dt)
{
    // The pointer, modifiers and wheel are sampled before any dispatch, since MouseArgs builds
    // every event of the frame from these members.
    if (m_input) {
        m_input->GetMousePos(m_mouseX, m_mouseY);
        m_dx = m_mouseX - m_lastMouseX;
        m_dy = m_mouseY - m_lastMouseY;
        m_lastMouseX = m_mouseX;
        m_lastMouseY = m_mouseY;
        m_modifiers = GetModifiers();
        // 120 wheel units make one step, so a reading of -240 becomes -2.
        m_wheel = float(m_input->GetWheel()) / 120.f;

        // Buttons go before keys: a mouse press in this frame already makes PressKey ignore key
        // presses, and it cancels a running key repeat.
        UpdateButtons();
        UpdateKeys();
        UpdateRepeat(dt);

        // While a button is held the pressed widget keeps the hover, so it
        // gets the motion and the release wherever the pointer goes.
        if (m_heldButton == NoButton)
            HoverAtPointer();
        // Handlers may destroy widgets: the hovered one is read again each time.
        if (Usable(m_hovered) && (m_dx != 0 || m_dy != 0)) {
            MouseEventArgs args = MouseArgs(m_hovered);
            m_hovered->OnMouseMove(args);
        }
        if (Usable(m_hovered) && m_wheel != 0.f) {
            MouseEventArgs args = MouseArgs(m_hovered);
            m_hovered->OnMouseWheel(args);
        }
    }
    // Runs after the dispatch, so the widgets update with this frame's input applied, and it runs
    // without an input server too.
    if (m_root)
        m_root->Update(dt);
}

void Server::HoverAtPointer()
{
    if (!m_root)
        return;
    Widget* over = m_root->GetChildAt(m_mouseX, m_mouseY, true, true);
    // An unusable widget under the pointer clears the hover; the hover does not fall back to its
    // parent.
    SetMouseOverWidget(Usable(over) ? over : nullptr);
}

void Server::UpdateButtons()
{
    if (m_heldButton == NoButton) {
        // One button is tracked at a time. If several are down the first in this order wins, and
        // the others are ignored until it is let go.
        for (int button = aInputServer::Left; button <= aInputServer::Middle; ++button) {
            if (!IsDown(m_input->GetMouseButtonState(button)))
                continue;
            // The pointer may have come with the press in this frame: the
            // press belongs to what is under it now.
            HoverAtPointer();
            m_heldButton = button;
            // Mouse and key repeat share this timer, so the press restarts it and ends the key
            // repeat.
            m_repeatTimer = 0.f;
            m_repeatKey = NoKey;
            m_repeatStarted = false;
            m_pressed = Usable(m_hovered) ? m_hovered : nullptr;
            if (Usable(m_hovered)) {
                // ApplyRiseOnClick may destroy the widget or change the hover, so both are checked
                // again before OnMouseDown.
                Widget::Guard alive(m_hovered);
                m_hovered->ApplyRiseOnClick();
                if (alive && Usable(m_hovered)) {
                    MouseEventArgs args = MouseArgs(m_hovered);
                    m_hovered->OnMouseDown(args);
                }
            }
            return;
        }
        return;
    }
    if (!IsDown(m_input->GetMouseButtonState(m_heldButton))) {
        // The release goes only to the widget that got the press.
        if (Usable(m_hovered) && m_hovered == m_pressed) {
            // m_heldButton is cleared only after the handler, so the arguments still name the
            // button being released.
            MouseEventArgs args = MouseArgs(m_hovered);
            m_hovered->OnMouseUp(args);
        }
        m_pressed = nullptr;
        m_heldButton = NoButton;
    }
}

void Server::UpdateKeys()
{
    // Presses and releases in the order they came, each with the modifiers
    // held at its moment: several keys typed within one frame all arrive.
    bool seen[256] = {};
    // Key events carry only Shift, Ctrl and Alt, so the lock bits come from this frame's sample.
    const int32_t locks = m_modifiers & ~(InputModShift | InputModCtrl | ModAlt);
    for (const plat::input::KeyEvent& e : m_input->GetKeyEvents()) {
        seen[e.key] = true;
        const int32_t mods = locks | (e.shift ? InputModShift : 0) | (e.ctrl ? InputModCtrl : 0) | (e.alt ? ModAlt : 0);
        if (e.down)
            PressKey(e.key, mods);
        else
            ReleaseKey(e.key, mods);
    }
    // Keys held or let go without an event this frame (held across a focus
    // change, or pressed while a mouse button was down). A key only "pressed"
    // here is a tap the events already gave.
    for (int key = 0; key < 256; ++key) {
        // The events have already settled this key; polling it too could deliver the same press or
        // release twice.
        if (seen[key])
            continue;
        const int state = m_input->GetKeyState(key);
        // Polling acts only where the device and m_keyDown disagree, so a key already recorded as
        // down is not pressed again.
        if (state == aInputServer::Held && !m_keyDown[key])
            PressKey(key, m_modifiers);
        else if (!IsDown(state) && m_keyDown[key])
            ReleaseKey(key, m_modifiers);
    }
}

void Server::PressKey(int32_t key, int32_t modifiers)
{
    // A press refused because of a held mouse button is not recorded, so polling can still deliver
    // it once the button is up and if the key is still held.
    if (m_keyDown[key] || m_heldButton != NoButton)
        return;
    // The state is written before any handler runs: a handler may call SetFocus, which clears
    // m_keyDown and m_repeatKey, and writing afterwards would undo that.
    m_keyDown[key] = 1;
    m_repeatTimer = 0.f;
    m_repeatKey = key;
    m_repeatStarted = false;
    // A hotkey that takes the key keeps this press from the focused widget.
    if (m_root && m_root->ProcessHotkey(key, modifiers))
        return;
    if (Usable(m_focused)) {
        KeybEventArgs args = KeyArgs(m_focused, key, modifiers);
        m_focused->OnKeyDown(args);
    }
}

void Server::ReleaseKey(int32_t key, int32_t modifiers)
{
    // Without a recorded press there is no OnKeyUp, for instance when the key went down while a
    // mouse button was held.
    if (!m_keyDown[key])
        return;
    m_keyDown[key] = 0;
    // Letting go of an older key leaves the most recently pressed one repeating.
    if (m_repeatKey == key)
        m_repeatKey = NoKey;
    if (Usable(m_focused)) {
        KeybEventArgs args = KeyArgs(m_focused, key, modifiers);
        m_focused->OnKeyUp(args);
    }
}

void Server::UpdateRepeat(float dt)
{
    if (m_heldButton == NoButton && m_repeatKey == NoKey)
        return;
    m_repeatTimer += dt;
    const bool mouse = m_heldButton != NoButton;
    // A held button takes precedence over a key and repeats on the hovered widget.
    Widget* target = mouse ? m_hovered : m_focused;
    if (!Usable(target))
        return;
    // The first repeat waits for the delay and later ones for the rate, which is an interval in
    // the units of dt. Subtracting the rate keeps the remainder: a timer of 0.12 with a rate of
    // 0.1 leaves 0.02 for the next round. At most one repeat is sent per call.
    if (!m_repeatStarted) {
        if (target->GetAutoRepeatDelay() > m_repeatTimer)
            return;
        m_repeatStarted = true;
        m_repeatTimer = 0.f;
    } else {
        if (target->GetAutoRepeatRate() > m_repeatTimer)
            return;
        m_repeatTimer -= target->GetAutoRepeatRate();
    }
    if (mouse) {
        MouseEventArgs args = MouseArgs(target);
        // The widget keeps the hover while the button is held, so the pointer may be elsewhere;
        // then nothing is sent, though the interval is used up.
        if (target->IsMouseAutoRepeat() && target->IsPointInside(args.x, args.y))
            target->OnMouseDown(args);
    } else {
        KeybEventArgs args = KeyArgs(target, m_repeatKey, m_modifiers);
        target->OnKeyDown(args);
    }
}

void Server::SetFocus(Widget* widget)
{
    if (widget && !widget->CanFocus())
        return;
    // Guarded before OnFocusLost runs, since that handler may destroy the widget about to get the
    // focus. Stays empty when the focus is only taken away.
    std::optional<Widget::Guard> alive;
    if (widget)
        alive.emplace(widget);
    if (Widget* old = m_focused) {
        WidgetEventArgs args(old);
        old->OnFocusLost(args);
    }
    if (alive && !*alive)
        widget = nullptr; // destroyed by a FocusLost handler
    // Set before OnFocusGain, so GetFocused already answers the new widget inside that handler.
    m_focused = widget;
    m_repeatKey = NoKey;
    // Releases of keys pressed for the old widget are not sent to the new one; a key still held is
    // pressed anew for it by the next polling.
    std::memset(m_keyDown, 0, sizeof(m_keyDown));
    if (widget) {
        WidgetEventArgs args(widget);
        widget->OnFocusGain(args);
    }
}

void Server::SetMouseOverWidget(Widget* widget)
{
    if (widget == m_hovered)
        return;
    const std::vector<Widget*> oldChain = Chain(m_hovered);
    const std::vector<Widget*> newChain = Chain(widget);
    // Counts the common ancestors from the root. Going from root/panel/a to root/panel/b gives 2,
    // so only a gets a leave and only b an enter.
    size_t shared = 0;
    while (shared < oldChain.size() && shared < newChain.size() && oldChain[shared] == newChain[shared])
        ++shared;
    // Handlers may destroy widgets of either chain: each is checked before its call.
    std::vector<Widget::Guard> oldGuards, newGuards;
    // Guards for both chains are made before the first handler, because a leave handler may
    // already destroy a widget that is due to be entered.
    for (Widget* w : oldChain)
        oldGuards.emplace_back(w);
    for (Widget* w : newChain)
        newGuards.emplace_back(w);
    for (size_t i = shared; i < oldChain.size(); ++i)
        if (oldGuards[i]) {
            WidgetEventArgs args(oldChain[i]);
            oldChain[i]->OnMouseLeave(args);
        }
    for (size_t i = shared; i < newChain.size(); ++i)
        if (newGuards[i]) {
            WidgetEventArgs args(newChain[i]);
            newChain[i]->OnMouseEnter(args);
        }
    // Null if the new widget died in a handler. An empty guard list means `widget` was null
    // already.
    m_hovered = newGuards.empty() || newGuards.back() ? widget : nullptr;
}

void Server::ForgetWidgets(Widget*)
{
    // Cleared whichever widget is passed. m_heldButton is kept, so a button still down belongs to
    // no widget until it is let go.
    m_focused = nullptr;
    m_hovered = nullptr;
    m_pressed = nullptr;
}

} // namespace GUI
