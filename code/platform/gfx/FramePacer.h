#pragma once
#include <cstdint>

namespace plat::gfx {

// Frame pacing where nothing waits for the display's refresh (a software
// present): frames are shown on a grid of refresh periods. A frame that comes
// early waits for its slot; a late one goes at once and the grid follows it
// when it fell more than a period behind.
class FramePacer {
public:
    // Refresh rate in Hz; 0 or less turns pacing off.
    void SetRate(int hz);
    int Rate() const { return m_rate; }
    // Nanoseconds to wait before showing a frame that is ready at `now` (ns).
    int64_t Wait(int64_t now);

private:
    int m_rate = 0;
    int64_t m_period = 0;
    int64_t m_next = 0;
    bool m_started = false;
};

} // namespace plat::gfx
