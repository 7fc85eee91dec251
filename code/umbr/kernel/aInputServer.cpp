/*
 * Samples keyboard and mouse through plat::input and turns the raw down bits into per-frame states
 * that the query methods read. Update drives it: it picks the screen mapping, converts the cursor
 * position to game pixels, then advances keys, buttons and double clicks from what the devices
 * report. A mapping installed with SetScreenMapping serves all servers; without one, a FixedScreen
 * is built from the application's current sizes. The constructor carries on with a log line when a
 * device cannot be made, so the per-device updates check their flag first.
 */
#include "umbr/kernel/aInputServer.h"

#include "platform/input/ButtonPoint.h"
#include "platform/window/Events.h"
#include "platform/window/Window.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

std::shared_ptr<const aInputServer::ScreenMapping> g_mapping;

using plat::input::Device;

// After these two errors the device has to be acquired again before it can be read; other errors
// are only logged.
bool IsLostOrUnacquired(int32_t hr) { return hr == plat::input::InputLost || hr == plat::input::NotAcquired; }

const char* Name(int32_t hr) { return plat::input::ErrorName(hr); }

} // namespace

void aInputServer::SetScreenMapping(std::shared_ptr<const ScreenMapping> mapping) { g_mapping = std::move(mapping); }

namespace {
// The sizes of the application's graphics server and window.
aInputServer::Screen ApplicationScreen()
{
    aInputServer::Screen s;
    aApplication* app = aApplication::Get();
    aGraphServerInterface* gfx = app ? app->GetGraphServer() : nullptr;
    if (!gfx)
        return s;
    s.valid = true;
    s.gameWidth = gfx->GetGameWidth();
    s.gameHeight = gfx->GetGameHeight();
    // Full screen shows a display mode of the game size.
    s.clientWidth = s.gameWidth;
    s.clientHeight = s.gameHeight;
    // In a window the client area may differ from the game size, so its real size replaces the
    // assumed one and gives the mapping its scale.
    if (!gfx->IsFullscreen() && app->GetWindow())
        app->GetWindow()->GetSize(s.clientWidth, s.clientHeight);
    return s;
}

std::shared_ptr<const aInputServer::ScreenMapping> Mapping()
{
    if (g_mapping)
        return g_mapping;
    // Built anew on each call, so a resized window or a switch to full screen is picked up without
    // anyone installing a mapping.
    return std::make_shared<aInputServer::FixedScreen>(ApplicationScreen());
}
} // namespace

aInputServer* aInputServer::Get()
{
    aApplication* app = aApplication::Get();
    return app ? dynamic_cast<aInputServer*>(app->GetInputServer()) : nullptr;
}

aInputServer::aInputServer() : m_doubleClickTimer(false)
{
    if (!aApplication::Get())
        a_log("aInputServer. aApplication object not created!");

    int32_t hr = plat::input::CreateDevice(Device::Keyboard);
    if (hr != plat::input::Ok) {
        a_log("aInputServer. Keyboard CreateDevice failed (%s)", Name(hr));
    } else {
        // Set as soon as the device exists, even if a setup step below fails: the destructor must
        // release it, and UpdateKeyboard acquires it again when a read reports it lost or not
        // acquired.
        m_keyboard = true;
        if ((hr = plat::input::SetDataFormat(Device::Keyboard)) != plat::input::Ok)
            a_log("aInputServer. Keyboard SetDataFormat failed (%s)", Name(hr));
        if ((hr = plat::input::SetCooperativeLevel(Device::Keyboard, false)) != plat::input::Ok)
            a_log("aInputServer. Keyboard SetCooperativeLevel failed (%s)", Name(hr));
        if ((hr = plat::input::Acquire(Device::Keyboard)) != plat::input::Ok)
            a_log("aInputServer. Keyboard Acquire failed (%s)", Name(hr));
    }
    std::fill(std::begin(m_keys), std::end(m_keys), Up);
    std::fill(std::begin(m_keyboardState), std::end(m_keyboardState), 0);
    InitMouse(true, true);
    RefreshCursor();
}

aInputServer::~aInputServer()
{
    if (m_keyboard) {
        plat::input::Unacquire(Device::Keyboard);
        plat::input::ReleaseDevice(Device::Keyboard);
    }
    if (m_mouse) {
        plat::input::Unacquire(Device::Mouse);
        plat::input::ReleaseDevice(Device::Mouse);
    }
}

void aInputServer::InitMouse(bool nonExclusive, bool clearState)
{
    // The old device goes first, so a switch between shared and exclusive use starts from a new
    // one, and m_mouse stays false if creation fails.
    if (m_mouse) {
        plat::input::Unacquire(Device::Mouse);
        plat::input::ReleaseDevice(Device::Mouse);
        m_mouse = false;
    }
    int32_t hr = plat::input::CreateDevice(Device::Mouse);
    if (hr != plat::input::Ok) {
        a_log("aInputServer. Mouse CreateDevice failed (%s)", Name(hr));
    } else {
        m_mouse = true;
        if ((hr = plat::input::SetDataFormat(Device::Mouse)) != plat::input::Ok)
            a_log("aInputServer. Mouse SetDataFormat failed (%s)", Name(hr));
        if ((hr = plat::input::SetCooperativeLevel(Device::Mouse, !nonExclusive)) != plat::input::Ok)
            a_log("aInputServer. Mouse SetCooperativeLevel failed (%s)", Name(hr));
        if ((hr = plat::input::Acquire(Device::Mouse)) != plat::input::Ok)
            a_log("aInputServer. Mouse Acquire failed (%s)", Name(hr));
    }
    if (clearState)
        ClearMouse();
    m_nonExclusive = nonExclusive;
}

void aInputServer::ClearMouse()
{
    m_mouseState = plat::input::MouseRecord{};
    std::fill(std::begin(m_buttons), std::end(m_buttons), Up);
    for (DoubleClick& d : m_doubleClicks)
        d = DoubleClick{};
}

// Combines last frame's state with the current down bit: from Up, the inputs down, down, up, up
// give Pressed, Held, Released, Up. A key that goes down right after Released is Pressed again.
int32_t aInputServer::Next(int32_t state, bool down)
{
    bool wasDown = state == Pressed || state == Held;
    if (down)
        return wasDown ? Held : Pressed;
    return wasDown ? Released : Up;
}

void aInputServer::Update()
{
    aApplication* app = aApplication::Get();
    const bool active = !app || app->IsActive();
    // Holding the pointer keeps this mapping alive to the end of the frame, and the position and
    // the press area use the same one.
    const std::shared_ptr<const ScreenMapping> mapping = Mapping();
    m_keyEvents.clear();
    // The position first: a press is judged where it was made.
    UpdatePosition(*mapping);
    // While the application is inactive, keys and buttons keep their last states; only the
    // position goes on following the cursor.
    if (active) {
        UpdateKeyboard();
        UpdateMouse(*mapping);
    }
    // Restarted after UpdateMouse has read it, so the next reading is the time between two
    // updates.
    m_doubleClickTimer.Reset();
}

void aInputServer::UpdateKeyboard()
{
    if (!m_keyboard)
        return;
    int32_t hr = plat::input::GetKeyboardState(m_keyboardState);
    if (hr != plat::input::Ok) {
        a_log("aInputServer. Keyboard GetDeviceState failed (%s)", Name(hr));
        // Zeros count as all keys up, so after a failed read held keys pass through Released to Up
        // instead of staying down. A device acquired again here is read in the next frame.
        std::fill(std::begin(m_keyboardState), std::end(m_keyboardState), 0);
        if (IsLostOrUnacquired(hr)) {
            int32_t again = plat::input::Acquire(Device::Keyboard);
            if (again != plat::input::Ok)
                a_log("aInputServer. Keyboard Acquire failed (%s)", Name(again));
        }
    }
    for (int i = 0; i < NumKeys; ++i)
        m_keys[i] = Next(m_keys[i], (m_keyboardState[i] & 0x80) != 0);
    if (hr == plat::input::Ok)
        plat::input::GetKeyboardEvents(m_keyEvents);
}

void aInputServer::UpdateMouse(const ScreenMapping& mapping)
{
    if (!m_mouse)
        return;
    int32_t hr = plat::input::GetMouseState(m_mouseState);
    if (hr != plat::input::Ok) {
        a_log("aInputServer. Mouse GetDeviceState failed (%s)", Name(hr));
        m_mouseState = plat::input::MouseRecord{};
        if (IsLostOrUnacquired(hr)) {
            int32_t again = plat::input::Acquire(Device::Mouse);
            if (again != plat::input::Ok)
                a_log("aInputServer. Mouse Acquire failed (%s)", Name(again));
        }
    } else if (plat::input::AreMouseButtonsSwapped()) {
        // Exchanged in the fresh record, so index 0 is the user's main button everywhere below. A
        // failed read needs no exchange, as it leaves only zeros.
        std::swap(m_mouseState.buttons[0], m_mouseState.buttons[1]);
    }

    // A press outside the picture is not seen; a release anywhere is.
    aRect area;
    const bool inside = !mapping.GetGameArea(area) || area.Contains(m_mouseX, m_mouseY);
    for (int b = 0; b < NumButtons; ++b) {
        bool down = (m_mouseState.buttons[b] & 0x80) != 0;
        if (down && !inside)
            continue;
        m_buttons[b] = Next(m_buttons[b], down);
    }
    UpdateDoubleClicks();
}

// Follows each button through press, release and second press, all at the same pixel. With a limit
// of 500 ms, a press released after 100 ms and pressed again 450 ms later is a double click
// although 550 ms have passed, because the count restarts at the release. It needs this frame's
// button states, so UpdateMouse calls it last.
void aInputServer::UpdateDoubleClicks()
{
    const int64_t elapsed = m_doubleClickTimer.GetTimeMs();
    const int64_t limit = plat::input::DoubleClickTime();
    for (int b = 0; b < NumButtons; ++b) {
        DoubleClick& d = m_doubleClicks[b];
        d.doubleClick = false;
        if (d.time < 0) {
            if (m_buttons[b] == Pressed) {
                d.x = m_mouseX;
                d.y = m_mouseY;
                d.time = 0;
            }
            continue;
        }
        int64_t time = d.time + elapsed;
        d.time = static_cast<int32_t>(std::min<int64_t>(time, INT32_MAX));
        if (time >= limit || m_mouseX != d.x || m_mouseY != d.y) {
            d.time = -1;
            d.armed = false;
        } else if (d.armed && m_buttons[b] == Pressed) {
            d.doubleClick = true;
            // Back to idle, so a third quick press starts a new pair instead of making another
            // double click.
            d.time = -1;
            d.armed = false;
        } else if (!d.armed && m_buttons[b] == Released) {
            d.armed = true;
            d.time = 0; // the second press must come within the limit of this release
        }
    }
}

void aInputServer::UpdatePosition(const ScreenMapping& mapping)
{
    if (!m_mouse) {
        m_mouseX = 0;
        m_mouseY = 0;
        return;
    }
    // A button that went down or up since the last frame is seen where it
    // did; the motion after it shows in the next frame.
    int cx, cy;
    if (!plat::input::TakeButtonPoint(cx, cy))
        plat::input::GetCursorPos(cx, cy);
    plat::input::ScreenToClient(cx, cy);
    // Starts from the old position, because a mapping may write nothing, as FixedScreen does for a
    // minimised window.
    int x = m_mouseX, y = m_mouseY;
    mapping.ClientToGame(cx, cy, x, y);
    m_mouseX = x;
    m_mouseY = y;
}

// Without wide screen the position scales by the size ratio: with a 1024 wide game in a 1280 wide
// client area, 640 becomes 1024 * 640 / 1280 = 512. Wide screen subtracts the offset, scales and
// rounds: offset 100 and scale 0.5 turn 301 into 201 * 0.5 + 0.5 = 101. The integer products are
// 64-bit so that large values do not overflow.
void aInputServer::FixedScreen::ClientToGame(int clientX, int clientY, int& x, int& y) const
{
    const Screen& s = m_screen;
    if (!s.valid) {
        x = clientX;
        y = clientY;
    } else if (s.wideFullscreen) {
        x = static_cast<int>(static_cast<float>(clientX - s.wideOffsetX) * s.wideScale + 0.5f);
        y = static_cast<int>(static_cast<float>(clientY - s.wideOffsetY) * s.wideScale + 0.5f);
    } else if (s.clientWidth > 0 && s.clientHeight > 0) {
        // A minimised window has no client area: the position stays.
        x = static_cast<int>(int64_t{s.gameWidth} * clientX / s.clientWidth);
        y = static_cast<int>(int64_t{s.gameHeight} * clientY / s.clientHeight);
    }
}

// The inverse of ClientToGame up to rounding: with offset 100 and scale 0.5, game 101 gives 202 +
// 100 + 0.5, cut to 302, although 301 also maps to 101. The tests for sizes and scale above zero
// prevent a division by zero and leave the outputs as they were.
void aInputServer::FixedScreen::GameToClient(int x, int y, int& clientX, int& clientY) const
{
    const Screen& s = m_screen;
    if (!s.valid) {
        clientX = x;
        clientY = y;
    } else if (s.wideFullscreen) {
        if (s.wideScale > 0.f) {
            clientX = static_cast<int>(static_cast<float>(x) / s.wideScale + static_cast<float>(s.wideOffsetX) + 0.5f);
            clientY = static_cast<int>(static_cast<float>(y) / s.wideScale + static_cast<float>(s.wideOffsetY) + 0.5f);
        }
    } else if (s.gameWidth > 0 && s.gameHeight > 0) {
        clientX = static_cast<int>(int64_t{s.clientWidth} * x / s.gameWidth);
        clientY = static_cast<int>(int64_t{s.clientHeight} * y / s.gameHeight);
    }
}

bool aInputServer::FixedScreen::GetGameArea(aRect& area) const
{
    if (!m_screen.valid)
        return false;
    if (m_screen.wideFullscreen)
        area = aRect(0, 0, m_screen.wideWidth, m_screen.wideHeight);
    else
        area = aRect(0, 0, m_screen.gameWidth, m_screen.gameHeight);
    return true;
}

void aInputServer::GetMousePos(int& x, int& y) const
{
    x = m_mouseX;
    y = m_mouseY;
}

void aInputServer::SetMousePos(int x, int y)
{
    if (!m_mouse)
        return;
    // Stored at once, so GetMousePos agrees before the next Update reads the cursor back.
    m_mouseX = x;
    m_mouseY = y;
    int cx = 0, cy = 0;
    plat::input::GetCursorPos(cx, cy);
    plat::input::ScreenToClient(cx, cy);
    Mapping()->GameToClient(x, y, cx, cy);
    plat::input::ClientToScreen(cx, cy);
    plat::input::SetCursorPos(cx, cy);
}

bool aInputServer::IsKeyDown(int key) const
{
    int32_t s = GetKeyState(key);
    return s == Pressed || s == Held;
}

bool aInputServer::IsMouseButtonDown(int button) const
{
    int32_t s = GetMouseButtonState(button);
    return s == Pressed || s == Held;
}

bool aInputServer::IsAnyKeyPressed() const
{
    return std::find(std::begin(m_keys), std::end(m_keys), Pressed) != std::end(m_keys);
}

bool aInputServer::IsAnyMouseButtonPressed() const
{
    return std::find(std::begin(m_buttons), std::end(m_buttons), Pressed) != std::end(m_buttons);
}

int aInputServer::GetKeyState(int key) const
{
    // A number outside the table reads as Up, so IsKeyDown needs no check of its own.
    return key >= 0 && key < NumKeys ? m_keys[key] : Up;
}

int32_t aInputServer::GetMouseButtonState(int button) const
{
    return button >= 0 && button < NumButtons ? m_buttons[button] : Up;
}

bool aInputServer::IsDoubleClick(int button) const
{
    return button >= 0 && button < NumButtons && m_doubleClicks[button].doubleClick;
}

// The id is not used; the window is only told to set its cursor again.
void aInputServer::SetSystemCursor(int) { RefreshCursor(); }

void aInputServer::RefreshCursor()
{
    int cx, cy;
    plat::input::GetCursorPos(cx, cy);
    plat::input::ScreenToClient(cx, cy);
    plat::events::SendMessage(plat::events::Msg::SetCursor, plat::events::HitClient,
                              plat::events::PackPoint(cx, cy));
}
