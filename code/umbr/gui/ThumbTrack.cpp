#include "umbr/gui/ThumbTrack.h"

#include <algorithm>
#include <cmath>

namespace GUI::ThumbTrack {

int32_t Length(int32_t barLength, int32_t thumbLength) { return std::max(0, barLength - thumbLength); }

std::optional<int32_t> Drag(int32_t p, int32_t motion, int32_t pointer, int32_t grab, int32_t track)
{
    if (motion < 0) {
        if (grab < pointer || p < 1)
            return std::nullopt;
        return std::max(0, p + motion);
    }
    if (motion < 1 || pointer < grab || p >= track)
        return std::nullopt;
    return std::min(track, p + motion);
}

int32_t PixelOf(float fraction, int32_t track)
{
    const float pixel = float(track) * fraction;
    if (!(pixel > 0.f)) // also NaN
        return 0;
    return pixel >= float(track) ? track : int32_t(std::trunc(pixel));
}

} // namespace GUI::ThumbTrack
