#pragma once
#include "umbr/gui/ThumbGrip.h"
#include "umbr/gui/ThumbParts.h"
#include "umbr/gui/Widget.h"

namespace GUI {

// A thumb (the child named <name>_auto_thumb) that moves along a track and
// gives a position between 0 and 1, with optional step buttons
// (<name>_auto_incbtn, <name>_auto_decbtn). Draws nothing itself.
class Slider : public Widget {
public:
    explicit Slider(const std::string& name);
    ~Slider() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    void Initialize() override;
    bool CanFocus() const override { return false; }

    virtual bool OnThumbMouseDown(const EventArgs& args);
    virtual bool OnThumbMouseUp(const EventArgs& args);
    virtual bool OnThumbMouseMove(const EventArgs& args);
    // The position plus or minus the step value.
    virtual bool StepForward(const EventArgs& args);
    virtual bool StepBackward(const EventArgs& args);
    virtual bool OnThumbTrackStarted(const EventArgs& args);
    virtual bool OnThumbTrackFinished(const EventArgs& args);
    virtual bool OnPositionChanged(const EventArgs& args);

    // Clamped to 0..1; the thumb moves when the value changed, and
    // "PositionChanged" is raised in every case.
    void SetPosition(float position);
    using Widget::SetPosition;

    float GetPosition() const { return m_position; }
    float GetStepValue() const { return m_stepValue; }
    void SetStepValue(float value) { m_stepValue = value; }
    bool IsVertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    bool IsDragging() const { return m_grip.IsDragging(); }
    Widget* GetThumb() const { return m_parts.thumb.Get(); }

private:
    int32_t TrackLength() const;
    void MoveThumbTo(int32_t pixel);
    bool Raise(const char* event);

    ThumbParts m_parts;
    ThumbGrip m_grip;
    bool m_vertical = false;
    float m_position = 0.f;
    float m_stepValue = 0.1f;

    Property m_pVertical, m_pStepValue;
};

} // namespace GUI
