#pragma once
#include <cstdint>
#include <functional>

union SDL_Event;

// The event pump: SDL events become the engine's window messages, handed to
// one window procedure. Keyboard and mouse state are not messages; the input
// layer keeps them through a listener that sees every SDL event first.
namespace plat::events {

enum class Msg : uint32_t {
    Null = 0,
    Destroy = 2,
    Size = 5,
    Paint = 15,
    Close = 16,
    Quit = 18,
    ActivateApp = 28,
    SetCursor = 32,
    NcMouseLeave = 674,
    MouseMove = 512,
    LButtonDown = 513,
    RButtonDown = 516,
    MButtonDown = 519,
    User = 1024,
};

// Size message parameter.
constexpr uint64_t SizeRestored = 0;
constexpr uint64_t SizeMinimized = 1;
constexpr uint64_t SizeMaximized = 2;
// SetCursor hit test: the client area.
constexpr uint64_t HitClient = 1;

struct Message {
    Msg msg = Msg::Null;
    uint64_t wParam = 0;
    int64_t lParam = 0;
};

// A client position packed into a message parameter (mouse messages, SetCursor).
constexpr int64_t PackPoint(int x, int y) { return int64_t(uint64_t(uint32_t(y)) << 32 | uint32_t(x)); }
constexpr int PointX(int64_t p) { return int(int32_t(uint32_t(uint64_t(p)))); }
constexpr int PointY(int64_t p) { return int(int32_t(uint32_t(uint64_t(p) >> 32))); }

using WindowProc = std::function<int64_t(Msg, uint64_t, int64_t)>;
// The procedure that DispatchMessage and SendMessage call (one per process).
void SetWindowProc(WindowProc proc);

// Takes the next message without waiting; false when none is waiting.
bool PeekMessage(Message& out);
// Waits for the next message.
void GetMessage(Message& out);
// Hands a message to the window procedure (Quit is never dispatched).
int64_t DispatchMessage(const Message& message);
// Calls the window procedure at once.
int64_t SendMessage(Msg msg, uint64_t wParam = 0, int64_t lParam = 0);
// Queues a message behind the waiting ones.
void PostMessage(Msg msg, uint64_t wParam = 0, int64_t lParam = 0);
// Queues Quit carrying the exit code.
void PostQuit(int code);
// The engine's close request: Close, handled at once.
inline void SendClose() { SendMessage(Msg::Close); }

// Default processing: Close destroys the window (Destroy reaches the window
// procedure, the window is hidden), SetCursor shows the arrow; the rest is ignored.
int64_t DefaultProc(Msg msg, uint64_t wParam, int64_t lParam);

// Called for every SDL event the pump takes, before it is translated.
using Listener = std::function<void(const SDL_Event&)>;
int AddListener(Listener listener);
void RemoveListener(int id);

// Drops queued messages and the window procedure (tests).
void Reset();

} // namespace plat::events
