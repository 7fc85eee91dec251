/*
 * Ties a content offset to two child scroll bars in both directions. When the user moves a bar,
 * its handler copies the position into the offset and raises the container's own event.
 * SetScrollPosition works the other way: it moves the bars with m_updating set, which mutes those
 * handlers, and then raises one event for both axes. Either bar may be absent, and the offsets
 * work without it.
 */
#include "umbr/gui/ScrollContainer.h"

#include "umbr/gui/Scrollbar.h"

#include <algorithm>

namespace GUI {

ScrollContainer::ScrollContainer(const std::string& name) : Widget(name) { AddEvent("PositionChanged"); }

ScrollContainer::~ScrollContainer()
{
    m_horzScroll.Reset();
    m_vertScroll.Reset();
}

const char* ScrollContainer::GetTypeName() const { return "ScrollContainer"; }

bool ScrollContainer::IsType(std::string_view type) const { return type == "ScrollContainer"; }

// Null when the child is absent or is not a Scrollbar; callers test for it.
Scrollbar* ScrollContainer::GetHorzScrollbar() const { return dynamic_cast<Scrollbar*>(m_horzScroll.Get()); }

Scrollbar* ScrollContainer::GetVertScrollbar() const { return dynamic_cast<Scrollbar*>(m_vertScroll.Get()); }

void ScrollContainer::Initialize()
{
    Widget::Initialize();
    // A container named "list" looks for "list_auto_hscroll".
    m_horzScroll.Set(dynamic_cast<Scrollbar*>(FindChild(GetName() + "_auto_hscroll", true)));
    if (Scrollbar* bar = GetHorzScrollbar()) {
        m_horzScroll.Subscribe("PositionChanged", &ScrollContainer::OnHorzScroll, this);
        bar->SetClipByParent(false);
    }
    m_vertScroll.Set(dynamic_cast<Scrollbar*>(FindChild(GetName() + "_auto_vscroll", true)));
    if (Scrollbar* bar = GetVertScrollbar()) {
        m_vertScroll.Subscribe("PositionChanged", &ScrollContainer::OnVertScroll, this);
        bar->SetClipByParent(false);
    }
}

void ScrollContainer::OnSized(WidgetEventArgs& args)
{
    Guard self(this);
    // The page is the visible part along the bar's axis, so the horizontal bar takes the width and
    // the vertical one the height.
    if (Scrollbar* bar = GetHorzScrollbar())
        bar->SetPageSize(float(GetWidth()));
    if (Scrollbar* bar = GetVertScrollbar())
        bar->SetPageSize(float(GetHeight()));
    if (self)
        Widget::OnSized(args);
}

bool ScrollContainer::OnHorzScroll(const EventArgs&)
{
    Scrollbar* bar = GetHorzScrollbar();
    // While SetScrollPosition moves the bars the offset is left alone, as that method stores both
    // offsets itself.
    if (m_updating || !bar)
        return false;
    m_offsetX = bar->GetPosition();
    WidgetEventArgs args(this);
    OnPositionChanged(args);
    return true;
}

bool ScrollContainer::OnVertScroll(const EventArgs&)
{
    Scrollbar* bar = GetVertScrollbar();
    if (m_updating || !bar)
        return false;
    m_offsetY = bar->GetPosition();
    WidgetEventArgs args(this);
    OnPositionChanged(args);
    return true;
}

void ScrollContainer::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent("PositionChanged", args); }

void ScrollContainer::SetScrollPosition(float x, float y)
{
    // Content 500 wide in a widget 200 wide allows offsets 0 to 300. Content that fits gives an
    // upper limit of 0, which also keeps the clamp bounds in order.
    x = std::clamp(x, 0.f, std::max(0.f, m_contentWidth - float(GetWidth())));
    y = std::clamp(y, 0.f, std::max(0.f, m_contentHeight - float(GetHeight())));
    if (x == m_offsetX && y == m_offsetY)
        return;
    Guard self(this);
    m_updating = true;
    if (Scrollbar* bar = GetHorzScrollbar())
        bar->SetPosition(x);
    // Moving a bar runs its listeners, which may destroy the container; after that no member may
    // be touched, not even to clear m_updating.
    if (!self)
        return;
    if (Scrollbar* bar = GetVertScrollbar())
        bar->SetPosition(y);
    if (!self)
        return;
    // The offsets come from the clamped request and not from the bars, so they are right even
    // without bars.
    m_offsetX = x;
    m_offsetY = y;
    // Cleared before the event, so a bar moved by a listener is followed again.
    m_updating = false;
    WidgetEventArgs args(this);
    OnPositionChanged(args);
}

void ScrollContainer::SetContentSize(float width, float height)
{
    // Stored for the limits in SetScrollPosition; the current offsets are not changed here.
    m_contentWidth = width;
    m_contentHeight = height;
    Guard self(this);
    if (Scrollbar* bar = GetHorzScrollbar())
        bar->SetDocumentSize(width);
    if (!self)
        return;
    if (Scrollbar* bar = GetVertScrollbar())
        bar->SetDocumentSize(height);
}

} // namespace GUI
