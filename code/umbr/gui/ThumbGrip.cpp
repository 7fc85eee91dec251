/*
 * Turns left-button events on a thumb into drag state, and mouse motion into a new thumb position
 * by way of ThumbTrack::Drag. Press stores the grab coordinate that Follow compares with later.
 * Follow doesn't test the dragging flag, so its caller has to consult IsDragging first.
 */
#include "umbr/gui/ThumbGrip.h"

#include "umbr/gui/MouseEventArgs.h"
#include "umbr/gui/ThumbTrack.h"

namespace GUI {
namespace {
const MouseEventArgs* LeftButton(const EventArgs& args)
{
    // Null stands for another event type as well as for another button, so one test covers both.
    const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
    return mouse && mouse->button == MouseEventArgs::Left ? mouse : nullptr;
}
} // namespace

bool ThumbGrip::Press(const EventArgs& args, bool vertical)
{
    const MouseEventArgs* mouse = LeftButton(args);
    if (!mouse)
        return false;
    m_dragging = true;
    m_grab = vertical ? mouse->y : mouse->x;
    return true;
}

bool ThumbGrip::Release(const EventArgs& args)
{
    if (!LeftButton(args))
        return false;
    m_dragging = false;
    return true;
}

std::optional<int32_t> ThumbGrip::Follow(const MouseEventArgs& mouse, const Widget& thumb, int32_t track,
                                         bool vertical) const
{
    return ThumbTrack::Drag(ThumbTrack::AxisPosition(thumb, vertical), vertical ? mouse.dy : mouse.dx,
                            vertical ? mouse.y : mouse.x, m_grab, track);
}

} // namespace GUI
