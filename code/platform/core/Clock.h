#pragma once
#include <cstdint>

// Monotonic time for the engine: a millisecond tick counter and a
// high-resolution counter. Tests can pin both to a value of their own.
namespace plat::clock {

// Milliseconds since an arbitrary start, wrapping at 2^32 like a tick counter.
uint32_t Ticks();
// High-resolution counter and its frequency (counts per second).
int64_t Counter();
int64_t CounterFrequency();

// Sleeps for the given milliseconds (recorded instead when a sleep hook is set).
void SleepMs(uint32_t ms);

// Test hooks: while pinned, Ticks() and Counter() return the pinned time.
void Pin(int64_t nanoseconds);
void Advance(int64_t nanoseconds);
void Unpin();
bool IsPinned();
// The real counter, also while the clock is pinned (pacing a run that pins it).
int64_t RealCounter();
// Replaces SleepMs (nullptr restores the real sleep).
using SleepHook = void (*)(uint32_t ms);
void SetSleepHook(SleepHook hook);

} // namespace plat::clock

namespace plat::clock {
// The local wall-clock date and time (log header, crash dump names only).
struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
LocalDateTime LocalTime();
// Calendar seconds since 1970 (UTC), for seeding a random layout; while the
// clock is pinned, the pinned time in whole seconds.
int64_t CalendarSeconds();
} // namespace plat::clock
