/*
 * Gathers SDL events, caught signals, raise requests from a second start and posted messages, and
 * feeds a window procedure from one first-in, first-out queue. PeekMessage and GetMessage take
 * from that queue and refill it from SDL once it is empty; the caller then passes the message to
 * DispatchMessage. SendMessage bypasses the queue and runs the procedure at once, or DefaultProc
 * when none is set. The state is shared by the whole process, but the lock covers the queue alone,
 * so pumping, listeners and the procedure belong on one thread.
 */
#include "platform/window/Events.h"

#include "platform/core/InstanceGuard.h"
#include "platform/window/Window.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace plat::events {
namespace {
struct PumpState {
    std::mutex mutex; // the queue; PostMessage may come from any thread
    std::deque<Message> queue;
    WindowProc proc;
    std::vector<std::pair<int, Listener>> listeners;
    int nextListener = 1;
    bool sdlReady = false;
    bool interruptsCaught = false;
};

// Set by the signal handler, taken by the pump.
std::atomic<int> g_interrupted{0};
// A signal can interrupt a thread at nearly any point, so the handler may touch only a lock-free
// atomic; one built on a lock could deadlock.
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnInterrupt(int) { g_interrupted.store(1); }

PumpState& State()
{
    static PumpState state;
    return state;
}

void Queue(PumpState& s, Msg msg, uint64_t wParam = 0, int64_t lParam = 0)
{
    std::lock_guard lock(s.mutex);
    s.queue.push_back({msg, wParam, lParam});
}

// Ctrl+C in the terminal and a terminate signal ask to close, as the
// window's close button does. Installed whatever the signals did before (a
// start with the interrupt ignored, SDL's handlers, which come and go with its
// subsystems).
void CatchInterrupts(PumpState& s)
{
    if (s.interruptsCaught)
        return;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Restartable system calls resume after the signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    s.interruptsCaught = true;
}

// SDL starts first, so that our handlers replace those it may install while starting. A failed
// start leaves sdlReady false, and the next pump call tries again.
void EnsureSdl(PumpState& s)
{
    if (!s.sdlReady)
        s.sdlReady = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    CatchInterrupts(s);
}

void TakeInterrupt(PumpState& s)
{
    // Reading and clearing in one step loses no signal that arrives in between. Several signals
    // before one pump become a single Close.
    if (g_interrupted.exchange(0) != 0)
        Queue(s, Msg::Close);
}

void Translate(PumpState& s, const SDL_Event& e)
{
    auto listeners = s.listeners; // a listener may add or remove listeners
    for (auto& [id, listener] : listeners)
        listener(e);

    switch (e.type) {
    case SDL_QUIT:
        Queue(s, Msg::Close);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Queue(s, Msg::Close);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Queue(s, Msg::Size, SizeMinimized);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            Queue(s, Msg::Size, SizeRestored);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            Queue(s, Msg::Size, SizeMaximized);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Queue(s, Msg::ActivateApp, 1);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Queue(s, Msg::ActivateApp, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            Queue(s, Msg::Paint);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            Queue(s, Msg::NcMouseLeave);
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION: {
        // y goes in the upper 32 bits and x in the lower: (3, 2) becomes 0x200000003. A negative
        // x, as when dragging past the left edge, does not spill into y.
        int64_t point = PackPoint(e.motion.x, e.motion.y);
        Queue(s, Msg::SetCursor, HitClient, point);
        Queue(s, Msg::MouseMove, 0, point);
        break;
    }
    case SDL_MOUSEBUTTONDOWN: {
        int64_t point = PackPoint(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT)
            Queue(s, Msg::LButtonDown, 0, point);
        else if (e.button.button == SDL_BUTTON_RIGHT)
            Queue(s, Msg::RButtonDown, 0, point);
        else if (e.button.button == SDL_BUTTON_MIDDLE)
            Queue(s, Msg::MButtonDown, 0, point);
        break;
    }
    default:
        break;
    }
}

// A second start asked us to come to the front.
void ServeRaiseRequests()
{
    if (InstanceGuard::TakeRaiseRequest()) {
        if (Window* w = Window::Current()) {
            // Restored first, since a minimized window has nothing to bring to the front.
            w->Restore();
            w->Raise();
        }
    }
}

bool PopQueued(PumpState& s, Message& out)
{
    std::lock_guard lock(s.mutex);
    if (s.queue.empty())
        return false;
    out = s.queue.front();
    s.queue.pop_front();
    return true;
}
} // namespace

void SetWindowProc(WindowProc proc) { State().proc = std::move(proc); }

bool PeekMessage(Message& out)
{
    PumpState& s = State();
    // SDL is not polled while messages wait, so a batch already translated is delivered before
    // newer events are taken.
    if (PopQueued(s, out))
        return true;
    EnsureSdl(s);
    ServeRaiseRequests();
    TakeInterrupt(s);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Translate(s, e);
    return PopQueued(s, out);
}

void GetMessage(Message& out)
{
    PumpState& s = State();
    EnsureSdl(s);
    while (!PopQueued(s, out)) {
        ServeRaiseRequests();
        TakeInterrupt(s);
        SDL_Event e;
        // A bounded wait, so raise requests and posted messages are seen while idle.
        if (SDL_WaitEventTimeout(&e, 100)) {
            Translate(s, e);
            // The wait hands over one event; the rest of the batch is translated before the first
            // message is returned.
            while (SDL_PollEvent(&e))
                Translate(s, e);
        }
    }
}

int64_t DispatchMessage(const Message& message)
{
    if (message.msg == Msg::Quit)
        return 0;
    return SendMessage(message.msg, message.wParam, message.lParam);
}

int64_t SendMessage(Msg msg, uint64_t wParam, int64_t lParam)
{
    WindowProc proc = State().proc; // the procedure may replace itself
    if (proc)
        return proc(msg, wParam, lParam);
    return DefaultProc(msg, wParam, lParam);
}

void PostMessage(Msg msg, uint64_t wParam, int64_t lParam) { Queue(State(), msg, wParam, lParam); }

// The cast through uint32_t keeps the upper half of wParam clear: code -1 travels as 4294967295
// and is not sign-extended to 64 bits.
void PostQuit(int code) { Queue(State(), Msg::Quit, static_cast<uint64_t>(static_cast<uint32_t>(code))); }

int64_t DefaultProc(Msg msg, uint64_t, int64_t)
{
    switch (msg) {
    case Msg::Close:
        SendMessage(Msg::Destroy);
        // Looked up only after Destroy has been handled, because the procedure may have deleted
        // the window by then. Quit is not posted here; ending the loop is up to the procedure.
        if (Window* w = Window::Current())
            w->Hide();
        return 0;
    case Msg::SetCursor:
        if (Window::Current())
            Window::ShowArrowCursor();
        return 1;
    default:
        return 0;
    }
}

int AddListener(Listener listener)
{
    PumpState& s = State();
    // Ids count up from 1 and are not reused after a removal, so removing a stale id does nothing.
    int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void RemoveListener(int id)
{
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Reset()
{
    PumpState& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.queue.clear();
    }
    // Listeners and the started SDL subsystem stay as they are.
    s.proc = nullptr;
    s.interruptsCaught = false; // installed again by the next pump
    g_interrupted.store(0);
}

} // namespace plat::events
