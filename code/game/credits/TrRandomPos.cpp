#include "game/credits/TrRandomPos.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/util/aRandom.h"
#include "umbr/util/aSaturate.h"

#include <cstdint>
#include <cstdio>

namespace UC {

namespace {
// From the low edge plus half the block, a random step towards the high edge
// less half the block (none when there is no room).
float Pick(int low, int high, float size)
{
    // The edges and the block's size come from the script: summed wide.
    const int64_t half = a_saturate<int32_t>(size) / 2;
    int64_t v = int64_t(low) + half;
    const int64_t room = int64_t(high) - half - v;
    if (room > 0)
        v += a_rand() % room;
    return float(v);
}
} // namespace

std::unique_ptr<TrajectoryBase> TrRandomPos::Clone(bool) const { return std::make_unique<TrRandomPos>(*this); }

void TrRandomPos::SetRect(const std::string& value)
{
    int l = 0, t = 0, r = 0, b = 0;
    if (std::sscanf(value.c_str(), "%i %i %i %i", &l, &t, &r, &b) == 4) {
        m_left = l;
        m_top = t;
        m_right = r;
        m_bottom = b;
    }
}

void TrRandomPos::Read(aOptionsFile& script)
{
    SetRect(script.GetValue("Rect"));
    ReadTimes(script);
}

void TrRandomPos::SetParam(const std::string& key, const std::string& value)
{
    if (key == "Rect")
        SetRect(value);
    else
        SetTime(key, value);
}

void TrRandomPos::Start()
{
    TrPos::Start();
    m_position = {Pick(m_left, m_right, m_width), Pick(m_top, m_bottom, m_height)};
}

} // namespace UC
