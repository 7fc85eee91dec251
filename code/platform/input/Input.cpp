/*
 * Keeps one process-wide input state that Feed writes from SDL events and the device calls read by
 * polling. Feed updates keys, buttons, motion and pointer position whether or not a device is
 * acquired; acquisition only decides whether a read succeeds. Reads consume what they report:
 * taps, queued key events, motion and wheel sums. A device must be created and then acquired
 * before it can be read, and after a focus loss it has to be acquired again. Pointer positions are
 * stored in SDL window pixels and converted to client and then screen coordinates on the way out.
 */
#include "platform/input/Input.h"

#include "platform/input/ButtonPoint.h"
#include "platform/window/Events.h"
#include "platform/window/Window.h"
#include "platform/input/Cursor.h"
#include "platform/input/KeyTable.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace plat::input {
namespace {

constexpr uint32_t DefaultLayout = 0x409;
constexpr uint32_t DefaultDoubleClickMs = 500;
// Key events kept for the next read; the oldest go first beyond it.
constexpr size_t MaxKeyEvents = 1024;

// Once lost is set, reads keep returning InputLost until the device is acquired, unacquired,
// created anew or released.
struct DeviceState {
    bool created = false;
    bool acquired = false;
    bool lost = false; // focus went away while acquired
};

struct State {
    std::array<uint8_t, 256> keys{};
    std::array<uint8_t, 4> buttons{};
    // Presses since the last read not yet read, and read as down though already
    // let go: each press reads as down once, and a press released before the
    // next read (or followed by another) then as up once, so quick presses
    // each show, one read pair after another.
    std::array<uint8_t, 256> keysTapped{};
    std::array<bool, 256> keysReadUp{};
    std::array<uint8_t, 4> buttonsTapped{};
    std::array<bool, 4> buttonsReadUp{};
    std::vector<KeyEvent> keyEvents;
    int64_t dx = 0;
    int64_t dy = 0;
    int64_t wheel = 0;
    // Last accepted pointer position in SDL window pixels.
    int x = 0;
    int y = 0;
    // Where it was at the first button event since TakeButtonPoint.
    bool buttonPointSet = false;
    int buttonX = 0;
    int buttonY = 0;
    bool exclusive = false;
    uint32_t doubleClickMs = DefaultDoubleClickMs;
    uint32_t layout = 0;
    MoveFilter filter;
    // Set while the move filter runs, so that a motion fed from inside it does not call the filter
    // again.
    bool inFilter = false;
    bool movedInFilter = false;
    SDL_Window* window = nullptr;
    uint32_t lastWindowId = 0;
    PointMap windowToClient;
    PointMap clientToWindow;
    DeviceState devices[2];
    // Pending test failures, keyed by device and call kind.
    std::map<std::pair<int, int>, int32_t> failures;
};

State& S()
{
    static State state;
    return state;
}

DeviceState& Dev(Device d) { return S().devices[d == Device::Keyboard ? 0 : 1]; }

// Each planned failure fires once: the entry is erased as it is returned, so the following call
// goes through normally.
int32_t TakeFailure(Device d, test::Call call)
{
    auto& failures = S().failures;
    auto it = failures.find({static_cast<int>(d), static_cast<int>(call)});
    if (it == failures.end())
        return Ok;
    int32_t code = it->second;
    failures.erase(it);
    return code;
}

int32_t Clamp32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// An explicitly set window wins, then the current platform window, then the window of the latest
// event that carried an id. The result can be null, which callers check.
SDL_Window* TargetWindow()
{
    State& s = S();
    if (s.window)
        return s.window;
    if (plat::Window* w = plat::Window::Current())
        return w->Native();
    if (s.lastWindowId != 0)
        return SDL_GetWindowFromID(s.lastWindowId);
    return nullptr;
}

// Without a window the origin is 0, 0, so screen and client coordinates coincide.
void WindowOrigin(int& x, int& y)
{
    x = 0;
    y = 0;
    if (SDL_Window* w = TargetWindow())
        SDL_GetWindowPosition(w, &x, &y);
}

void WindowToClient(int& x, int& y)
{
    if (S().windowToClient)
        S().windowToClient(x, y);
}

void ClientToWindow(int& x, int& y)
{
    if (S().clientToWindow)
        S().clientToWindow(x, y);
}

void Warp(int x, int y)
{
    if (SDL_Window* w = TargetWindow())
        SDL_WarpMouseInWindow(w, x, y);
}

// Decides whether a motion becomes the accepted position. Feed has already added the relative
// motion to dx and dy, so a swallowed move holds back the position alone.
void OnMove(int x, int y)
{
    State& s = S();
    if (x == s.x && y == s.y)
        return; // our own warp coming back, or no move at all
    if (s.filter && !s.inFilter) {
        int sx = x, sy = y;
        WindowToClient(sx, sy);
        ClientToScreen(sx, sy);
        s.inFilter = true;
        s.movedInFilter = false;
        MoveFilter filter = s.filter; // the filter may replace itself
        bool swallow = filter(sx, sy);
        s.inFilter = false;
        // SetCursorPos ran inside the filter and has already stored its position and warped there.
        // Going on would overwrite that, so the filter's return value no longer counts.
        if (s.movedInFilter)
            return;
        if (swallow) {
            Warp(s.x, s.y);
            return;
        }
    }
    s.x = x;
    s.y = y;
}

// Releases that happen while another window has the focus may never arrive, so everything held or
// pending is cleared to keep keys from sticking. Motion and wheel sums stay here; GetMouseState
// drops them when its read fails.
void OnFocusLost()
{
    State& s = S();
    s.keys.fill(0);
    s.buttons.fill(0);
    s.keysTapped.fill(0);
    s.keysReadUp.fill(false);
    s.buttonsTapped.fill(0);
    s.buttonsReadUp.fill(false);
    s.keyEvents.clear();
    s.buttonPointSet = false;
    for (DeviceState& d : s.devices) {
        if (d.acquired) {
            d.acquired = false;
            d.lost = true;
        }
    }
}

int ButtonIndex(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
    }
}

// Expects the key table to be updated already, so pressing Shift reports shift as true, and
// releasing left Shift while right Shift is held still does.
void RecordKeyEvent(uint8_t number, bool down)
{
    State& s = S();
    auto held = [&](uint8_t a, uint8_t b) { return s.keys[a] != 0 || s.keys[b] != 0; };
    if (s.keyEvents.size() >= MaxKeyEvents)
        s.keyEvents.erase(s.keyEvents.begin());
    s.keyEvents.push_back({number, down, held(key::LeftShift, key::RightShift), held(key::LeftCtrl, key::RightCtrl),
                           held(key::LeftAlt, key::RightAlt)});
}

// The state one read reports for a key or button.
uint8_t ReadTransitions(uint8_t down, uint8_t& taps, bool& readUp)
{
    // An owed up comes before any further tap, otherwise two quick presses would merge into one
    // long one.
    if (readUp) {
        readUp = false;
        return 0;
    }
    if (taps == 0)
        return down;
    --taps;
    // Owes an up if another press waits or the key is already released. Two taps, both released,
    // read as 0x80, 0, 0x80, 0. If the second is still held, the third read and those after it
    // give 0x80.
    readUp = taps > 0 || down == 0;
    return 0x80;
}

// One more press to read, when the key or button was up (a repeat adds none).
void CountPress(uint8_t before, uint8_t& taps)
{
    // Stops at 255, since wrapping to 0 would lose all the waiting presses.
    if (before == 0 && taps < UINT8_MAX)
        ++taps;
}

int32_t ReadCheck(Device d)
{
    if (int32_t code = TakeFailure(d, test::Call::Read))
        return code;
    DeviceState& dev = Dev(d);
    // Tested before acquired, because a focus loss clears that flag too and the caller would see
    // NotAcquired instead of InputLost.
    if (dev.lost)
        return InputLost;
    if (!dev.created || !dev.acquired)
        return NotAcquired;
    return Ok;
}

// Reads one to eight hexadecimal digits with an optional 0x prefix; "0419" gives 0x419. Any other
// character fails the whole text, and out is written only on success.
bool ParseLayout(const char* text, uint32_t& out)
{
    if (!text)
        return false;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text += 2;
    uint32_t v = 0;
    int digits = 0;
    for (; *text; ++text, ++digits) {
        char c = *text;
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = static_cast<uint32_t>(c - 'A' + 10);
        else
            return false;
        // Eight digits fill the 32 bits; a ninth would shift the first one out.
        if (digits == 8)
            return false;
        v = (v << 4) | d;
    }
    // Zero is refused because a layout of 0 stands for "not set" in the state.
    if (digits == 0 || v == 0)
        return false;
    out = v;
    return true;
}

// Where the pointer really is, before it moves: the first frame then hovers
// what lies under it. Only where the window system tells (X11).
void TakePointerPosition()
{
    SDL_Window* window = TargetWindow();
    x11::Geometry client;
    if (!window || !x11::NativeGeometry(window, client))
        return;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    // Global position minus client origin: a pointer at 500 over a client area starting at 120 is
    // stored as 380.
    S().x = x - client.x;
    S().y = y - client.y;
}

} // namespace

const char* ErrorName(int32_t code)
{
    switch (code) {
    case Ok: return "DI_OK";
    case InputLost: return "DIERR_INPUTLOST";
    case NotAcquired: return "DIERR_NOTACQUIRED";
    case Fail: return "E_FAIL";
    default: return "Unknown error";
    }
}

int32_t CreateDevice(Device d)
{
    if (int32_t code = TakeFailure(d, test::Call::Create))
        return code;
    // A function-local static runs its initialiser once, so creating both devices, or one
    // repeatedly, still registers a single listener. A second one would feed each event twice and
    // double the motion.
    static const bool listening = [] {
        events::AddListener([](const SDL_Event& e) { Feed(e); });
        return true;
    }();
    (void)listening;
    // Creating a device again also drops its acquired and lost flags, so Acquire must follow.
    Dev(d) = DeviceState{};
    Dev(d).created = true;
    if (d == Device::Mouse)
        TakePointerPosition();
    return Ok;
}

// There is no format to store; the call exists to succeed or to return a planned failure.
int32_t SetDataFormat(Device d) { return TakeFailure(d, test::Call::Format); }

int32_t SetCooperativeLevel(Device d, bool exclusive)
{
    if (int32_t code = TakeFailure(d, test::Call::Cooperate))
        return code;
    if (d == Device::Mouse && S().exclusive != exclusive) {
        // Stored before the refresh, so that cursor code asking IsMouseExclusive gets the new
        // value. For the keyboard the flag is ignored.
        S().exclusive = exclusive;
        cursor::Refresh();
    }
    return Ok;
}

// Clears a lost state but no input: presses and motion fed before this call are still reported by
// the next read.
int32_t Acquire(Device d)
{
    if (int32_t code = TakeFailure(d, test::Call::Acquire))
        return code;
    DeviceState& dev = Dev(d);
    if (!dev.created)
        return Fail;
    dev.acquired = true;
    dev.lost = false;
    return Ok;
}

void Unacquire(Device d)
{
    Dev(d).acquired = false;
    Dev(d).lost = false;
}

void ReleaseDevice(Device d)
{
    Dev(d) = DeviceState{};
    if (d == Device::Mouse && S().exclusive) {
        S().exclusive = false;
        cursor::Refresh();
    }
}

// Every successful call moves each key one step through its pending taps, so a second read in the
// same frame uses up transitions the first reader would have seen. On failure the array is left
// untouched.
int32_t GetKeyboardState(uint8_t (&state)[256])
{
    int32_t code = ReadCheck(Device::Keyboard);
    if (code != Ok)
        return code;
    State& s = S();
    for (size_t i = 0; i < s.keys.size(); ++i)
        state[i] = ReadTransitions(s.keys[i], s.keysTapped[i], s.keysReadUp[i]);
    return Ok;
}

int32_t GetKeyboardEvents(std::vector<KeyEvent>& events)
{
    events.clear();
    int32_t code = ReadCheck(Device::Keyboard);
    if (code != Ok)
        return code;
    // Hands over the whole queue and leaves the emptied vector in its place. The tap counts behind
    // GetKeyboardState are separate, so neither read takes from the other.
    events.swap(S().keyEvents);
    return Ok;
}

int32_t GetMouseState(MouseRecord& record)
{
    State& s = S();
    cursor::Tick(); // once a frame: advance an animated cursor
    int32_t code = ReadCheck(Device::Mouse);
    if (code != Ok) {
        // Motion gathered while the device could not be read is thrown away, so it does not show
        // up as one big jump after the next Acquire. The record itself is not written.
        s.dx = s.dy = s.wheel = 0;
        return code;
    }
    record.dx = Clamp32(s.dx);
    record.dy = Clamp32(s.dy);
    record.wheel = Clamp32(s.wheel);
    for (size_t i = 0; i < s.buttons.size(); ++i)
        record.buttons[i] = ReadTransitions(s.buttons[i], s.buttonsTapped[i], s.buttonsReadUp[i]);
    s.dx = s.dy = s.wheel = 0;
    return Ok;
}

bool IsMouseExclusive() { return S().exclusive; }

void GetCursorPos(int& x, int& y)
{
    x = S().x;
    y = S().y;
    WindowToClient(x, y);
    ClientToScreen(x, y);
}

// Gives the position of the first button change since the last successful call, then arms the
// capture for the next one. Returns false and leaves x and y alone if no button changed.
bool TakeButtonPoint(int& x, int& y)
{
    State& s = S();
    if (!s.buttonPointSet)
        return false;
    s.buttonPointSet = false;
    x = s.buttonX;
    y = s.buttonY;
    WindowToClient(x, y);
    ClientToScreen(x, y);
    return true;
}

// Runs the conversions of GetCursorPos backwards: screen to client, then client to window pixels.
void SetCursorPos(int x, int y)
{
    State& s = S();
    ScreenToClient(x, y);
    ClientToWindow(x, y);
    // Stored before the warp, so the motion event the warp causes matches the position and OnMove
    // ignores it.
    s.x = x;
    s.y = y;
    if (s.inFilter)
        s.movedInFilter = true;
    Warp(x, y);
}

void ScreenToClient(int& x, int& y)
{
    int ox, oy;
    WindowOrigin(ox, oy);
    x -= ox;
    y -= oy;
}

void ClientToScreen(int& x, int& y)
{
    int ox, oy;
    WindowOrigin(ox, oy);
    x += ox;
    y += oy;
}

void SetMoveFilter(MoveFilter filter) { S().filter = std::move(filter); }

bool AreMouseButtonsSwapped() { return false; }

uint32_t DoubleClickTime() { return S().doubleClickMs; }
void SetDoubleClickTime(uint32_t ms) { S().doubleClickMs = ms; }

LockKeys GetLockKeys()
{
    SDL_Keymod mod = SDL_GetModState();
    LockKeys keys;
    keys.capsLock = (mod & KMOD_CAPS) != 0;
    keys.numLock = (mod & KMOD_NUM) != 0;
    keys.scrollLock = (mod & KMOD_SCROLL) != 0;
    return keys;
}

// A layout set by the program wins over the environment variable, and missing or malformed text
// there falls through to the default. The variable is read on each call until a layout is set.
uint32_t KeyboardLayoutId()
{
    if (S().layout != 0)
        return S().layout;
    uint32_t id;
    if (ParseLayout(std::getenv("UMBR_KEYBOARD_LAYOUT"), id))
        return id;
    return DefaultLayout;
}

void SetKeyboardLayoutId(uint32_t id) { S().layout = id; }

std::string KeyboardLayoutName()
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(KeyboardLayoutId()));
    return text;
}

void SetWindow(SDL_Window* window) { S().window = window; }

void SetClientMapping(PointMap windowToClient, PointMap clientToWindow)
{
    S().windowToClient = std::move(windowToClient);
    S().clientToWindow = std::move(clientToWindow);
}

// The single entry for input changes. Events with a window id of 0, such as injected ones, leave
// the remembered window as it was.
void Feed(const SDL_Event& e)
{
    State& s = S();
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        s.lastWindowId = e.key.windowID ? e.key.windowID : s.lastWindowId;
        uint8_t key = KeyFromScancode(e.key.keysym.scancode);
        // Key number 0 means the scancode has no engine key, and the event is dropped.
        if (key != 0) {
            const uint8_t before = std::exchange(s.keys[key], e.type == SDL_KEYDOWN ? 0x80 : 0);
            if (e.type == SDL_KEYDOWN)
                CountPress(before, s.keysTapped[key]);
            // Auto-repeats keep the key down in the table but are not queued as new presses.
            if (e.key.repeat == 0)
                RecordKeyEvent(key, e.type == SDL_KEYDOWN);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        s.lastWindowId = e.motion.windowID ? e.motion.windowID : s.lastWindowId;
        s.dx += e.motion.xrel;
        s.dy += e.motion.yrel;
        OnMove(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        s.lastWindowId = e.button.windowID ? e.button.windowID : s.lastWindowId;
        int i = ButtonIndex(e.button.button);
        // A down of a button already down (or an up of one up) changes nothing.
        const uint8_t now = e.type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0;
        if (i >= 0 && !s.buttonPointSet && s.buttons[static_cast<size_t>(i)] != now) {
            s.buttonPointSet = true;
            // Takes the last accepted position and not the event's own coordinates, so a click
            // after a swallowed move lands where the pointer was held.
            s.buttonX = s.x;
            s.buttonY = s.y;
        }
        if (i >= 0) {
            const uint8_t before = std::exchange(s.buttons[static_cast<size_t>(i)], now);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                CountPress(before, s.buttonsTapped[static_cast<size_t>(i)]);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        int64_t notches = e.wheel.y;
        // Flipped scrolling reports the opposite sign; a y of -1 becomes +1 notch and adds 120.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        s.wheel = std::clamp<int64_t>(s.wheel + notches * 120, INT32_MIN, INT32_MAX);
        break;
    }
    case SDL_WINDOWEVENT:
        s.lastWindowId = e.window.windowID ? e.window.windowID : s.lastWindowId;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            OnFocusLost();
        break;
    default:
        break;
    }
}

void Reset()
{
    // Remembered before the state is wiped, so that the cursor is refreshed only if exclusive mode
    // really ended, and after the flag is cleared. The event listener stays registered, so events
    // keep arriving after a reset.
    bool wasExclusive = S().exclusive;
    S() = State{};
    if (wasExclusive)
        cursor::Refresh();
}

namespace test {
// A second plan for the same device and call replaces the first; they do not queue up.
void FailNext(Device device, Call call, int32_t code)
{
    S().failures[{static_cast<int>(device), static_cast<int>(call)}] = code;
}
} // namespace test

} // namespace plat::input
