/*
 * Turns a refresh rate into a period and spaces frames on that grid, so until SetRate is given a
 * positive rate Wait returns 0.
 */
#include "platform/gfx/FramePacer.h"

namespace plat::gfx {

void FramePacer::SetRate(int hz)
{
    const int rate = hz > 0 ? hz : 0;
    if (rate == m_rate)
        return;
    m_rate = rate;
    m_period = rate > 0 ? 1'000'000'000 / rate : 0;
    m_started = false;
}

int64_t FramePacer::Wait(int64_t now)
{
    if (m_period <= 0)
        return 0;
    if (!m_started || now > m_next + m_period) {
        // First frame, or far behind: start the grid here.
        m_started = true;
        m_next = now + m_period;
        return 0;
    }
    const int64_t wait = m_next > now ? m_next - now : 0;
    // Steps from the slot, not from now, so small delays do not add up.
    m_next += m_period;
    return wait;
}

} // namespace plat::gfx
