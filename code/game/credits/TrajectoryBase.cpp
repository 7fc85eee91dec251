/*
 * Turns script text into numbers and points for the trajectories, and scales the alpha of a packed
 * colour.
 */
#include "game/credits/TrajectoryBase.h"

#include "umbr/kernel/aOptionsFile.h"

#include <cstdio>
#include <cstdlib>

namespace UC {

// Text that is no number gives 0.
float TrajectoryBase::ToFloat(const std::string& value) { return std::strtof(value.c_str(), nullptr); }

aVec2 TrajectoryBase::ToPoint(const std::string& value)
{
    float x = 0.f, y = 0.f;
    // One number alone is not half used: the point becomes the origin.
    if (std::sscanf(value.c_str(), "%f %f", &x, &y) != 2)
        return {0.f, 0.f};
    return {x, y};
}

float TrajectoryBase::ReadFloat(const aOptionsFile& script, const std::string& key)
{
    return ToFloat(script.GetValue(key));
}

aVec2 TrajectoryBase::ReadPoint(const aOptionsFile& script, const std::string& key)
{
    return ToPoint(script.GetValue(key));
}

uint32_t TrajectoryBase::ScaleAlpha(uint32_t colour, float factor)
{
    float alpha = float(colour >> 24) * factor;
    // A factor from the script may be not a number: no alpha then.
    alpha = alpha > 0.f ? (alpha > 255.f ? 255.f : alpha) : 0.f;
    // Alpha 255 at factor 0.5 is 127.5 and is stored as 127.
    return (uint32_t(alpha) << 24) | (colour & 0x00FFFFFF);
}

} // namespace UC
