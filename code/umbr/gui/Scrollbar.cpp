/*
 * Keeps a scroll position and the thumb that shows it in step. A drag enters through the thumb's
 * mouse handlers, where m_grip follows the pointer and the thumb's pixel is turned into a
 * position; SetPosition goes the other way, from position to pixel. Both end in "PositionChanged".
 * New page or document sizes go through UpdateThumb, which resizes, shows or hides the parts and
 * places the thumb again while the position stays as it is.
 */
#include "umbr/gui/Scrollbar.h"

#include "umbr/gui/ThumbTrack.h"
#include "umbr/kernel/a_log.h"

namespace GUI {

Scrollbar::Scrollbar(const std::string& name) : Widget(name)
{
    AddProperty("Vertical", &m_pVertical);
    AddProperty("StepValue", &m_pStepValue);
    AddProperty("Stretch", &m_pStretch);
    AddProperty("AutoHide", &m_pAutoHide);
    AddEvent("ThumbTrackStarted");
    AddEvent("ThumbTrackFinished");
    AddEvent("PositionChanged");
}

Scrollbar::~Scrollbar() = default;

void Scrollbar::EndFillProperties()
{
    // The settings are only stored here; the thumb's size and visibility take them up at the next
    // UpdateThumb.
    Widget::EndFillProperties();
    if (m_pStretch.isSet)
        m_stretch = m_pStretch.GetBool();
    if (m_pAutoHide.isSet)
        m_autoHide = m_pAutoHide.GetBool();
    if (m_pVertical.isSet)
        m_vertical = m_pVertical.GetBool();
    if (m_pStepValue.isSet)
        m_stepValue = m_pStepValue.GetFloat();
}

const char* Scrollbar::GetTypeName() const { return "Scrollbar"; }

bool Scrollbar::IsType(std::string_view type) const { return type == "Scrollbar"; }

void Scrollbar::Initialize()
{
    Widget::Initialize();
    // A missing thumb is only logged and the bar stays in use, so later code has to allow for a
    // null thumb.
    if (!m_parts.Wire(*this, true))
        a_log("Scrollbar::Initialize - Thumb for scrollbar '%s' not found", GetName().c_str());
}

bool Scrollbar::Raise(const char* event)
{
    WidgetEventArgs args(this);
    LaunchEvent(event, args);
    // The result is whatever the listeners left in handled, and the thumb and position handlers
    // pass it on.
    return args.handled;
}

bool Scrollbar::OnThumbTrackStarted(const EventArgs&) { return Raise("ThumbTrackStarted"); }

bool Scrollbar::OnThumbTrackFinished(const EventArgs&) { return Raise("ThumbTrackFinished"); }

bool Scrollbar::OnPositionChanged(const EventArgs&) { return Raise("PositionChanged"); }

bool Scrollbar::StepForward(const EventArgs&) { return true; }

bool Scrollbar::StepBackward(const EventArgs&) { return true; }

bool Scrollbar::OnThumbMouseDown(const EventArgs& args)
{
    // The track starts only if the grip accepts the press; otherwise the event is reported as not
    // handled.
    if (!m_grip.Press(args, m_vertical))
        return false;
    OnThumbTrackStarted(WidgetEventArgs(this));
    return true;
}

bool Scrollbar::OnThumbMouseUp(const EventArgs& args)
{
    if (!m_grip.Release(args))
        return false;
    OnThumbTrackFinished(WidgetEventArgs(this));
    return true;
}

bool Scrollbar::OnThumbMouseMove(const EventArgs& args)
{
    const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
    Widget* thumb = m_parts.thumb.Get();
    // Moves without a running drag are left to others.
    if (!mouse || !m_grip.IsDragging() || !thumb)
        return false;
    const int32_t track = TrackLength();
    const std::optional<int32_t> p = m_grip.Follow(*mouse, *thumb, track, m_vertical);
    // No pixel means there is nothing to move for this event, but it still belongs to the drag and
    // counts as handled.
    if (!p)
        return true;
    MoveThumbTo(*p);
    // With document 1000, page 200, track 80 and pixel 40 the position is 800 * 40 / 80 = 400. A
    // track of 0 would divide by zero, so the position is kept then.
    if (track > 0)
        m_position = (m_documentSize - m_pageSize) * float(*p) / float(track);
    OnPositionChanged(WidgetEventArgs(this));
    return true;
}

int32_t Scrollbar::TrackLength() const { return ThumbTrack::Length(*this, m_parts.thumb.Get(), m_vertical); }

int32_t Scrollbar::ThumbPixel() const
{
    const float range = m_documentSize - m_pageSize;
    // The reverse of the drag formula: position 400 in a range of 800 passes 0.5 to PixelOf. When
    // the document fits the page there is no range to divide by and the thumb sits at 0.
    return range > 0.f ? ThumbTrack::PixelOf(m_position / range, TrackLength()) : 0;
}

void Scrollbar::MoveThumbTo(int32_t pixel) { ThumbTrack::MoveTo(m_parts.thumb.Get(), pixel, m_vertical); }

void Scrollbar::SetPageSize(float size)
{
    m_pageSize = size;
    UpdateThumb();
}

void Scrollbar::SetDocumentSize(float size)
{
    m_documentSize = size;
    UpdateThumb();
}

void Scrollbar::UpdateThumb()
{
    Widget* thumb = m_parts.thumb.Get();
    // How many pages the document fills. With a page size still 0, a positive document gives
    // infinity and counts as too long, while 0 / 0 is not a number, fails the comparison and is
    // treated as fitting.
    const float ratio = m_documentSize / m_pageSize;
    if (ratio > 1.f) {
        if (thumb) {
            if (m_stretch) {
                // The thumb takes the page's share of the bar: a bar of 100 with ratio 5 gives a
                // length of 20.
                const int32_t length = int32_t(float(AxisLength(*this)) / ratio);
                if (m_vertical)
                    thumb->SetSize(thumb->GetWidth(), length);
                else
                    thumb->SetSize(length, thumb->GetHeight());
            }
            // A thumb hidden while everything fitted is needed again.
            thumb->SetVisible(true);
        }
        if (Widget* button = m_parts.increment.Get())
            button->SetEnabled(true);
        if (Widget* button = m_parts.decrement.Get())
            button->SetEnabled(true);
        // Brings back a bar that auto-hide had hidden while everything fitted.
        SetVisible(true);
    } else if (m_autoHide) {
        SetVisible(false);
    } else if (thumb) {
        if (m_stretch) {
            // Everything fits, so a stretching thumb fills the whole bar.
            if (m_vertical)
                thumb->SetSize(thumb->GetWidth(), AxisLength(*this));
            else
                thumb->SetSize(AxisLength(*this), thumb->GetHeight());
        } else {
            // A thumb of fixed length cannot fill the bar, so it is hidden and the step buttons
            // are disabled; the branch for long documents undoes both.
            thumb->SetVisible(false);
            if (Widget* button = m_parts.increment.Get())
                button->SetEnabled(false);
            if (Widget* button = m_parts.decrement.Get())
                button->SetEnabled(false);
        }
    }
    // The thumb shows the current position for the new sizes.
    MoveThumbTo(ThumbPixel());
}

void Scrollbar::SetPosition(float position)
{
    const float range = m_documentSize - m_pageSize;
    if (position < 0.f)
        position = 0.f;
    else if (position > range)
        position = range;
    // A listener that sets the same position again stops here, which keeps bar and owner from
    // calling each other endlessly.
    if (position == m_position)
        return;
    // Stored before the thumb moves and the event goes out, since ThumbPixel and the listeners
    // both read the new value.
    m_position = position;
    MoveThumbTo(ThumbPixel());
    OnPositionChanged(WidgetEventArgs(this));
}

} // namespace GUI
