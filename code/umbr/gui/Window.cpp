/*
 * Draws a window from up to three styles and lets the left button drag it within its parent.
 * Script values land in the property members, and EndFillProperties turns them into style pointers
 * and the drag flag. A drag runs from OnMouseDown through OnMouseMove to OnMouseUp, which share
 * m_dragging; the first two also share the last grab point, kept in parent coordinates. The mouse
 * handlers call the base first and then check a Guard, since an event handler may destroy the
 * window.
 */
#include "umbr/gui/Window.h"

#include "umbr/gui/DrawFunctions.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/Style.h"

#include <algorithm>

namespace GUI {

namespace {
uint32_t StyleColor(float alpha) { return uint32_t(UnitToByte(alpha)) << 24 | 0xFFFFFFu; }
} // namespace

Window::Window(const std::string& name) : Widget(name)
{
    AddWindowProperties();
    AddEvent("DragStarted");
    AddEvent("Dragging");
    AddEvent("DragFinished");
}

Window::~Window() = default;

void Window::AddWindowProperties()
{
    AddProperty("Drag", &m_pDrag);
    AddProperty("NormalStyle", &m_pNormalStyle);
    AddProperty("HoverStyle", &m_pHoverStyle);
    AddProperty("DisabledStyle", &m_pDisabledStyle);
}

void Window::EndFillProperties()
{
    Widget::EndFillProperties();
    // Properties the script leaves out change nothing, so styles set earlier through SetStyles
    // stay.
    if (m_pNormalStyle.isSet || m_pHoverStyle.isSet || m_pDisabledStyle.isSet)
        if (Server* server = Server::Get()) {
        if (m_pNormalStyle.isSet)
            m_normalStyle = server->GetStyle(m_pNormalStyle.value);
        if (m_pHoverStyle.isSet)
            m_hoverStyle = server->GetStyle(m_pHoverStyle.value);
        if (m_pDisabledStyle.isSet)
            m_disabledStyle = server->GetStyle(m_pDisabledStyle.value);
    }
    if (m_pDrag.isSet)
        m_drag = m_pDrag.GetBool();
}

const char* Window::GetTypeName() const { return "Window"; }

bool Window::IsType(std::string_view type) const { return type == "Window"; }

void Window::DrawSelf()
{
    const aRect rect = GetRect();
    const float alpha = GetAlpha(false);
    // A disabled window without a disabled style falls through and is drawn like an enabled one.
    if (!IsEnabled(false) && m_disabledStyle) {
        m_disabledStyle->Draw(rect, StyleColor(alpha));
        return;
    }
    if (m_normalStyle)
        m_normalStyle->Draw(rect, StyleColor(alpha));
    // The two alphas multiply: window alpha 0.5 at hover fade 0.5 draws with 0.25, byte 0x40.
    if (m_hoverStyle)
        m_hoverStyle->Draw(rect, StyleColor(alpha * GetHoverFade()));
}

void Window::OnMouseDown(MouseEventArgs& args)
{
    Guard self(this);
    Widget::OnMouseDown(args);
    if (!self || !m_drag || args.button != MouseEventArgs::Left || !GetParent())
        return;
    m_grabX = GetAlignedX() + args.x;
    m_grabY = GetAlignedY() + args.y;
    if (GetParent()->IsPointInside(m_grabX, m_grabY)) {
        m_dragging = true;
        WidgetEventArgs drag(this);
        OnDragStarted(drag);
    }
}

void Window::OnMouseMove(MouseEventArgs& args)
{
    Guard self(this);
    Widget::OnMouseMove(args);
    if (!self || !m_dragging || (args.dx == 0 && args.dy == 0) || !GetParent())
        return;
    const Widget* parent = GetParent();
    // The inner max keeps the upper bound at 0 or more for an empty parent; clamp requires low <=
    // high.
    const int32_t px = std::clamp(GetAlignedX() + args.x, 0, std::max(0, parent->GetWidth() - 1));
    const int32_t py = std::clamp(GetAlignedY() + args.y, 0, std::max(0, parent->GetHeight() - 1));
    // Moves by the pointer's step since the last move: grabbed at 50 and now at 60 adds 10.
    SetPosition(GetArea().x + (px - m_grabX), GetArea().y + (py - m_grabY));
    if (!self)
        return;
    m_grabX = px;
    m_grabY = py;
    WidgetEventArgs drag(this);
    OnDragging(drag);
}

void Window::OnMouseUp(MouseEventArgs& args)
{
    Guard self(this);
    Widget::OnMouseUp(args);
    if (!self || !m_dragging || args.button != MouseEventArgs::Left)
        return;
    // Cleared before the event, so DragFinished handlers see IsDragging() false.
    m_dragging = false;
    WidgetEventArgs drag(this);
    OnDragFinished(drag);
}

void Window::OnDragStarted(WidgetEventArgs& args) { LaunchEvent("DragStarted", args); }

void Window::OnDragging(WidgetEventArgs& args) { LaunchEvent("Dragging", args); }

void Window::OnDragFinished(WidgetEventArgs& args) { LaunchEvent("DragFinished", args); }

} // namespace GUI
