#pragma once
#include "umbr/gui/ThumbGrip.h"
#include "umbr/gui/ThumbParts.h"
#include "umbr/gui/Widget.h"

namespace GUI {

// A scroll bar: a thumb (the child named <name>_auto_thumb) whose length and
// travel follow a page inside a longer document, with optional step buttons
// (<name>_auto_incbtn, <name>_auto_decbtn). The owner sets the page size from
// its own extent and the document size from its content, reads the position
// and follows "PositionChanged". Draws nothing itself: the parts are seen.
class Scrollbar : public Widget {
public:
    explicit Scrollbar(const std::string& name);
    ~Scrollbar() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    // Finds the thumb and the step buttons and subscribes to them.
    void Initialize() override;
    bool CanFocus() const override { return false; }

    // Handlers of the parts' events.
    virtual bool OnThumbMouseDown(const EventArgs& args);
    virtual bool OnThumbMouseUp(const EventArgs& args);
    virtual bool OnThumbMouseMove(const EventArgs& args);
    // The step buttons change nothing.
    virtual bool StepForward(const EventArgs& args);
    virtual bool StepBackward(const EventArgs& args);
    // Raise the events of the same names.
    virtual bool OnThumbTrackStarted(const EventArgs& args);
    virtual bool OnThumbTrackFinished(const EventArgs& args);
    virtual bool OnPositionChanged(const EventArgs& args);

    void SetPageSize(float size);
    void SetDocumentSize(float size);
    // Clamped to 0..document - page (a document shorter than the page gives
    // that negative difference for any request of 0 or more); an unchanged
    // value changes nothing.
    void SetPosition(float position);
    using Widget::SetPosition;
    // Places and sizes the thumb for the page and document sizes and shows or
    // hides the bar and its parts.
    void UpdateThumb();

    float GetPosition() const { return m_position; }
    float GetPageSize() const { return m_pageSize; }
    float GetDocumentSize() const { return m_documentSize; }
    float GetStepValue() const { return m_stepValue; }
    void SetStepValue(float value) { m_stepValue = value; }
    bool IsVertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    bool IsAutoHide() const { return m_autoHide; }
    void SetAutoHide(bool autoHide) { m_autoHide = autoHide; }
    bool IsStretch() const { return m_stretch; }
    void SetStretch(bool stretch) { m_stretch = stretch; }
    bool IsDragging() const { return m_grip.IsDragging(); }
    Widget* GetThumb() const { return m_parts.thumb.Get(); }
    Widget* GetIncrementButton() const { return m_parts.increment.Get(); }
    Widget* GetDecrementButton() const { return m_parts.decrement.Get(); }

private:
    int32_t AxisLength(const Widget& w) const { return m_vertical ? w.GetHeight() : w.GetWidth(); }
    void MoveThumbTo(int32_t pixel);
    int32_t TrackLength() const;
    // Where the thumb shows the current position.
    int32_t ThumbPixel() const;
    bool Raise(const char* event);

    ThumbParts m_parts;
    ThumbGrip m_grip;
    float m_pageSize = 0.f;
    float m_documentSize = 0.f;
    float m_position = 0.f;
    float m_stepValue = 0.f;
    bool m_vertical = false;
    bool m_autoHide = false;
    bool m_stretch = true;

    Property m_pVertical, m_pStepValue, m_pStretch, m_pAutoHide;
};

} // namespace GUI
