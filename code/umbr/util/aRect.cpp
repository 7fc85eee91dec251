/*
 * Computes overlap, enclosing box and growth in int, then narrows to the 16-bit fields.
 */
#include "umbr/util/aRect.h"

#include <algorithm>

aRect aRect::Intersect(const aRect& o) const
{
    int left = std::max<int>(x, o.x);
    int top = std::max<int>(y, o.y);
    int right = std::min(Right(), o.Right());
    int bottom = std::min(Bottom(), o.Bottom());
    // Rectangles that only touch pass this test: spans 0..10 and 10..15 give x 10 and width 0, not
    // the all-zero rectangle.
    if (right < left || bottom < top)
        return aRect(0, 0, 0, 0);
    return aRect(left, top, right - left, bottom - top);
}

aRect aRect::Union(const aRect& o) const
{
    int left = std::min<int>(x, o.x);
    int top = std::min<int>(y, o.y);
    int right = std::max(Right(), o.Right());
    int bottom = std::max(Bottom(), o.Bottom());
    return aRect(left, top, right - left, bottom - top);
}

void aRect::Extend(int px, int py)
{
    if (px < x) {
        // The width must grow before x moves: x 0, width 10 and px -5 give width 15.
        width = static_cast<uint16_t>(width + (x - px));
        x = static_cast<int16_t>(px);
    }
    if (Right() < px)
        width = static_cast<uint16_t>(px - x);
    if (py < y) {
        height = static_cast<uint16_t>(height + (y - py));
        y = static_cast<int16_t>(py);
    }
    if (Bottom() < py)
        height = static_cast<uint16_t>(py - y);
}
