#pragma once
#include <cstdint>
#include <optional>

namespace GUI {

class EventArgs;
class MouseEventArgs;
class Widget;

// The pointer's hold on the thumb of a scroll bar or slider: a left press on the
// thumb starts a drag at the grab point, a left release ends it, and mouse
// motion in between moves the thumb along its track.
class ThumbGrip {
public:
    // False, changing nothing, for anything but a left-button mouse event.
    bool Press(const EventArgs& args, bool vertical);
    bool Release(const EventArgs& args);
    bool IsDragging() const { return m_dragging; }

    // The thumb's new position for a mouse motion during a drag, or nothing when
    // the motion is ignored (see ThumbTrack::Drag).
    std::optional<int32_t> Follow(const MouseEventArgs& mouse, const Widget& thumb, int32_t track,
                                  bool vertical) const;

private:
    bool m_dragging = false;
    int32_t m_grab = 0; // the pointer's place inside the thumb when pressed
};

} // namespace GUI
