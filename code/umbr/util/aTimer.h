#pragma once
#include <cstdint>

// Elapsed time since construction or the last Reset, on the millisecond tick
// counter or the high-resolution counter.
class aTimer {
public:
    explicit aTimer(bool useTickCount = false);

    void Reset();
    float GetTime() const;
    int32_t GetTimeMs() const;
    // Busy-waits until GetTime() has grown by milliseconds / 1000 seconds.
    void Wait(uint32_t milliseconds) const;

private:
    bool m_useTickCount;
    uint32_t m_startTick = 0;
    int64_t m_startCount = 0;
};
