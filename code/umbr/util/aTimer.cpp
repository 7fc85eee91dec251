/*
 * Measures time since the last Reset by subtracting a stored start reading from the clock chosen
 * at construction.
 */
#include "umbr/util/aTimer.h"

#include "platform/core/Clock.h"

aTimer::aTimer(bool useTickCount) : m_useTickCount(useTickCount) { Reset(); }

void aTimer::Reset()
{
    if (m_useTickCount)
        m_startTick = plat::clock::Ticks();
    else
        m_startCount = plat::clock::Counter();
}

float aTimer::GetTime() const
{
    // The unsigned 32-bit difference survives a wrap of the tick counter: from 0xFFFFFFF0 to 0x10
    // is 32 ms.
    if (m_useTickCount)
        return static_cast<float>(static_cast<uint32_t>(plat::clock::Ticks() - m_startTick)) / 1000.f;
    // Divided as doubles, since a float keeps only 24 significant bits of a large count.
    return static_cast<float>(static_cast<double>(plat::clock::Counter() - m_startCount) /
                              static_cast<double>(plat::clock::CounterFrequency()));
}

int32_t aTimer::GetTimeMs() const
{
    if (m_useTickCount)
        return static_cast<int32_t>(plat::clock::Ticks() - m_startTick);
    return static_cast<int32_t>(GetTime() * 1000.f);
}

void aTimer::Wait(uint32_t milliseconds) const
{
    float start = GetTime();
    float span = static_cast<float>(milliseconds) / 1000.f;
    while (GetTime() - start < span) {
        if (plat::clock::IsPinned())
            break; // a pinned clock never moves by itself
    }
}
