#pragma once
#include "umbr/gui/Widget.h"

namespace GUI {

class Style;

// The framed container of the layouts: drawn with a normal style, a hover style
// faded in over it and a disabled style; optionally dragged inside its parent
// with the left button.
class Window : public Widget {
public:
    explicit Window(const std::string& name);
    ~Window() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    void DrawSelf() override;
    void OnMouseMove(MouseEventArgs& args) override;
    void OnMouseDown(MouseEventArgs& args) override;
    void OnMouseUp(MouseEventArgs& args) override;
    virtual void OnDragStarted(WidgetEventArgs& args);
    virtual void OnDragging(WidgetEventArgs& args);
    virtual void OnDragFinished(WidgetEventArgs& args);

    bool IsDraggable() const { return m_drag; }
    void SetDraggable(bool drag) { m_drag = drag; }
    bool IsDragging() const { return m_dragging; }
    Style* GetNormalStyle() const { return m_normalStyle; }
    Style* GetHoverStyle() const { return m_hoverStyle; }
    Style* GetDisabledStyle() const { return m_disabledStyle; }
    void SetStyles(Style* normal, Style* hover, Style* disabled)
    {
        m_normalStyle = normal;
        m_hoverStyle = hover;
        m_disabledStyle = disabled;
    }

protected:
    void AddWindowProperties();

private:
    bool m_drag = false;
    bool m_dragging = false;
    Style* m_normalStyle = nullptr;
    Style* m_hoverStyle = nullptr;
    Style* m_disabledStyle = nullptr;
    int32_t m_grabX = 0;
    int32_t m_grabY = 0;

    Property m_pDrag, m_pNormalStyle, m_pHoverStyle, m_pDisabledStyle;
};

} // namespace GUI
