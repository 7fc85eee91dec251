#pragma once
#include <cstdint>
#include <optional>

namespace GUI {

class Widget;

// Thumb arithmetic shared by sliders and scroll bars, along one axis, in whole
// pixels.
namespace ThumbTrack {

// The travel of a thumb inside its bar; a thumb longer than the bar has none.
int32_t Length(int32_t barLength, int32_t thumbLength);

// The thumb's new position after a pointer motion while dragging, or nothing
// when the motion is ignored: p the thumb's position, motion the pointer's
// movement, pointer and grab the pointer's position inside the thumb now and
// when it was pressed. Once the thumb has hit an end, the pointer must come
// back to the grab point before the thumb follows again.
std::optional<int32_t> Drag(int32_t p, int32_t motion, int32_t pointer, int32_t grab, int32_t track);

// The thumb position that shows fraction (0..1 of the travel), truncated.
int32_t PixelOf(float fraction, int32_t track);

// A widget's length, and its position in its parent, along the axis.
int32_t AxisLength(const Widget& w, bool vertical);
int32_t AxisPosition(const Widget& w, bool vertical);
// The travel of thumb inside bar; none without a thumb.
int32_t Length(const Widget& bar, const Widget* thumb, bool vertical);
// Moves thumb, if any, to pixel along the axis; the other coordinate stays.
void MoveTo(Widget* thumb, int32_t pixel, bool vertical);

} // namespace ThumbTrack
} // namespace GUI
