/*
 * Turns dragging of a child thumb and step requests into a position from 0 to 1, and the position
 * back into a thumb pixel. A press starts the grip, each followed move sets thumb and position,
 * and a release ends the drag; steps and outside callers go through SetPosition instead. Both
 * paths end in OnPositionChanged, so listeners hear of either.
 */
#include "umbr/gui/Slider.h"

#include "umbr/gui/ThumbTrack.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>

namespace GUI {

Slider::Slider(const std::string& name) : Widget(name)
{
    AddProperty("Vertical", &m_pVertical);
    AddProperty("StepValue", &m_pStepValue);
    AddEvent("ThumbTrackStarted");
    AddEvent("ThumbTrackFinished");
    AddEvent("PositionChanged");
}

Slider::~Slider() = default;

void Slider::EndFillProperties()
{
    Widget::EndFillProperties();
    // Properties that were not set leave the member defaults, or values set earlier from code,
    // untouched.
    if (m_pVertical.isSet)
        m_vertical = m_pVertical.GetBool();
    if (m_pStepValue.isSet)
        m_stepValue = m_pStepValue.GetFloat();
}

const char* Slider::GetTypeName() const { return "Slider"; }

bool Slider::IsType(std::string_view type) const { return type == "Slider"; }

void Slider::Initialize()
{
    Widget::Initialize();
    if (!m_parts.Wire(*this, false))
        a_log("Slider::Initialize - Thumb for slider '%s' not found", GetName().c_str());
}

// Gives back whether a listener marked the event as handled; the virtual On... methods pass this
// on.
bool Slider::Raise(const char* event)
{
    WidgetEventArgs args(this);
    LaunchEvent(event, args);
    return args.handled;
}

bool Slider::OnThumbTrackStarted(const EventArgs&) { return Raise("ThumbTrackStarted"); }

bool Slider::OnThumbTrackFinished(const EventArgs&) { return Raise("ThumbTrackFinished"); }

bool Slider::OnPositionChanged(const EventArgs&) { return Raise("PositionChanged"); }

bool Slider::StepForward(const EventArgs&)
{
    // SetPosition does the clamping: from 0.95 with a step of 0.1 the request is 1.05 and the
    // position becomes 1.
    SetPosition(m_position + m_stepValue);
    return true;
}

bool Slider::StepBackward(const EventArgs&)
{
    SetPosition(m_position - m_stepValue);
    return true;
}

bool Slider::OnThumbMouseDown(const EventArgs& args)
{
    if (!m_grip.Press(args, m_vertical))
        return false;
    OnThumbTrackStarted(WidgetEventArgs(this));
    return true;
}

bool Slider::OnThumbMouseUp(const EventArgs& args)
{
    if (!m_grip.Release(args))
        return false;
    OnThumbTrackFinished(WidgetEventArgs(this));
    return true;
}

bool Slider::OnThumbMouseMove(const EventArgs& args)
{
    const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
    Widget* thumb = m_parts.thumb.Get();
    if (!mouse || !m_grip.IsDragging() || !thumb)
        return false;
    const int32_t track = TrackLength();
    const std::optional<int32_t> p = m_grip.Follow(*mouse, *thumb, track, m_vertical);
    // No pixel from the grip means nothing to move, but the drag still owns the mouse move, so it
    // counts as handled.
    if (!p)
        return true;
    MoveThumbTo(*p);
    // Guards the division when the thumb has no room to move; pixel 50 on a track of 200 gives
    // 0.25.
    if (track > 0)
        m_position = float(*p) / float(track);
    OnPositionChanged(WidgetEventArgs(this));
    return true;
}

int32_t Slider::TrackLength() const { return ThumbTrack::Length(*this, m_parts.thumb.Get(), m_vertical); }

void Slider::MoveThumbTo(int32_t pixel) { ThumbTrack::MoveTo(m_parts.thumb.Get(), pixel, m_vertical); }

void Slider::SetPosition(float position)
{
    if (position != m_position) {
        m_position = std::clamp(position, 0.f, 1.f);
        MoveThumbTo(ThumbTrack::PixelOf(m_position, TrackLength()));
    }
    OnPositionChanged(WidgetEventArgs(this));
}

} // namespace GUI
