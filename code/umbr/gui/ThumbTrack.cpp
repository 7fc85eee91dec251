/*
 * Works out where a thumb goes along one axis, from a pointer motion or from a fraction, and reads
 * or writes widget coordinates for either orientation.
 */
#include "umbr/gui/ThumbTrack.h"

#include "umbr/gui/Widget.h"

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
    // Mirror of the branch above; zero motion ends here too. With a track of 100, a thumb at 95
    // and motion 10, the result is 100, and further forward motion is ignored.
    if (motion < 1 || pointer < grab || p >= track)
        return std::nullopt;
    return std::min(track, p + motion);
}

int32_t PixelOf(float fraction, int32_t track)
{
    const float pixel = float(track) * fraction;
    if (!(pixel > 0.f)) // also NaN
        return 0;
    // A track of 50 at fraction 0.55 gives 27.5, truncated to 27; fractions of 1 and above stop at
    // the track's end.
    return pixel >= float(track) ? track : int32_t(std::trunc(pixel));
}

int32_t AxisLength(const Widget& w, bool vertical) { return vertical ? w.GetHeight() : w.GetWidth(); }

int32_t AxisPosition(const Widget& w, bool vertical) { return vertical ? w.GetArea().y : w.GetArea().x; }

int32_t Length(const Widget& bar, const Widget* thumb, bool vertical)
{
    return thumb ? Length(AxisLength(bar, vertical), AxisLength(*thumb, vertical)) : 0;
}

void MoveTo(Widget* thumb, int32_t pixel, bool vertical)
{
    if (!thumb)
        return;
    const aRect& area = thumb->GetArea();
    if (vertical)
        thumb->SetPosition(area.x, pixel);
    else
        thumb->SetPosition(pixel, area.y);
}

} // namespace GUI::ThumbTrack
