/*
 * Serves engine time from the steady clock, or from a stored value while pinned. Ticks and Counter
 * both go through NowNs, so they switch together, while RealCounter bypasses the pin. The shared
 * state is atomic. Sleeping is replaced separately through the hook, so pinning alone does not
 * stop SleepMs from really waiting.
 */
#include "platform/core/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace plat::clock {
namespace {
std::atomic<bool> g_pinned{false};
std::atomic<int64_t> g_pinnedNs{0};
std::atomic<SleepHook> g_sleepHook{nullptr};

int64_t RealNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t NowNs()
{
    if (g_pinned.load())
        return g_pinnedNs.load();
    return RealNs();
}
} // namespace

// The cast wraps after about 49.7 days; unsigned subtraction of two ticks still gives the right
// distance across one wrap.
uint32_t Ticks() { return static_cast<uint32_t>(NowNs() / 1000000); }
int64_t Counter() { return NowNs(); }
int64_t CounterFrequency() { return 1000000000; }

void SleepMs(uint32_t ms)
{
    if (SleepHook hook = g_sleepHook.load()) {
        hook(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Pin(int64_t ns)
{
    // The time is stored before the flag, so a reader that sees the flag newly set does not pick
    // up an older value.
    g_pinnedNs = ns;
    g_pinned = true;
}
void Advance(int64_t ns) { g_pinnedNs += ns; }
void Unpin() { g_pinned = false; }
bool IsPinned() { return g_pinned.load(); }
int64_t RealCounter() { return RealNs(); }
void SetSleepHook(SleepHook hook) { g_sleepHook = hook; }

} // namespace plat::clock

namespace plat::clock {
LocalDateTime LocalTime()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int64_t CalendarSeconds()
{
    // A pinned 2500000000 ns gives 2.
    if (IsPinned())
        return Counter() / 1000000000;
    return static_cast<int64_t>(std::time(nullptr));
}
} // namespace plat::clock
