#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

// Keyboard and mouse as the engine samples them: a 256-entry key table in the
// engine's key numbers and a mouse record, both kept from the SDL event stream
// (fed by the event pump), plus the pointer position and the few system
// queries around them.
namespace plat::input {

// Result codes of the device calls (0 = success).
constexpr int32_t Ok = 0;
constexpr int32_t InputLost = static_cast<int32_t>(0x8007001E);
constexpr int32_t NotAcquired = static_cast<int32_t>(0x8007000C);
constexpr int32_t Fail = static_cast<int32_t>(0x80004005);
// Name of a result code for log lines.
const char* ErrorName(int32_t code);

enum class Device { Keyboard, Mouse };

// Device lifetime. Devices are read only while acquired; losing the window
// focus un-acquires both, so the first read after it fails with InputLost.
int32_t CreateDevice(Device device);
int32_t SetDataFormat(Device device);
// For the mouse, exclusive access hides the system cursor; the position keeps
// being tracked.
int32_t SetCooperativeLevel(Device device, bool exclusive);
int32_t Acquire(Device device);
void Unacquire(Device device);
void ReleaseDevice(Device device);

// 256 bytes indexed by key number, bit 7 set while the key is down or when it
// was pressed since the previous read (a tap shorter than a frame is seen once).
int32_t GetKeyboardState(uint8_t (&state)[256]);

// One press or release, with the modifier keys held just after it.
struct KeyEvent {
    uint8_t key = 0;
    bool down = false;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};
// The presses and releases since the previous call, oldest first (each one
// once, however many came between two reads). Same result codes as
// GetKeyboardState; on failure `events` is left empty.
int32_t GetKeyboardEvents(std::vector<KeyEvent>& events);

struct MouseRecord {
    int32_t dx = 0;    // motion since the previous read
    int32_t dy = 0;
    int32_t wheel = 0; // since the previous read, 120 per notch, positive away from the user
    // Left, right, middle, first extra; bit 7 set while down or when pressed
    // since the previous read.
    uint8_t buttons[4] = {};
};
// Fills the record and starts a new motion and wheel sum. Called once a frame,
// it also advances an animated system cursor (plat::cursor::Tick).
int32_t GetMouseState(MouseRecord& record);

bool IsMouseExclusive();

// Pointer position in screen coordinates (the window's client origin plus the
// client position) and the conversions between screen and client points.
void GetCursorPos(int& x, int& y);
// Moves the pointer (warps the system cursor inside the window).
void SetCursorPos(int x, int y);
void ScreenToClient(int& x, int& y);
void ClientToScreen(int& x, int& y);

// Low-level mouse move filter: called for every pointer motion with the screen
// position; returning true swallows the motion (the system cursor is put back
// to the last accepted position). SetCursorPos from inside the filter is
// honoured. An empty function removes the filter.
using MoveFilter = std::function<bool(int screenX, int screenY)>;
void SetMoveFilter(MoveFilter filter);

// Mouse buttons are never swapped here: the desktop applies the user's
// button mapping before SDL sees the buttons.
bool AreMouseButtonsSwapped();

// Milliseconds between the clicks of a double click (500 unless set).
uint32_t DoubleClickTime();
void SetDoubleClickTime(uint32_t milliseconds);

// Toggle state of the lock keys.
struct LockKeys {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};
LockKeys GetLockKeys();

// Keyboard layout id (0x409 US English unless set, or given in the
// environment variable UMBR_KEYBOARD_LAYOUT as hexadecimal, e.g. "0419").
uint32_t KeyboardLayoutId();
void SetKeyboardLayoutId(uint32_t id); // 0 goes back to the default
// The id as eight upper-case hexadecimal digits, e.g. "00000409".
std::string KeyboardLayoutName();

// The window whose client area the pointer coordinates refer to. Without one,
// the window of the latest event is used.
void SetWindow(SDL_Window* window);

// Optional mapping between SDL window pixels and the client coordinates the
// engine sees (used when the presenter emulates a display mode). Both
// functions empty = identity.
using PointMap = std::function<void(int& x, int& y)>;
void SetClientMapping(PointMap windowToClient, PointMap clientToWindow);

// Takes one SDL event into the keyboard and mouse state. The event pump calls
// it for every event; tests call it through the helpers in Inject.h.
void Feed(const SDL_Event& event);

// Forgets every key, button, motion, setting and hook (tests and shut-down).
void Reset();

namespace test {
// Makes the next call of the given kind on the device fail with the code.
enum class Call { Create, Format, Cooperate, Acquire, Read };
void FailNext(Device device, Call call, int32_t code);
} // namespace test

} // namespace plat::input
