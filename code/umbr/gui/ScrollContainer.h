#pragma once
#include "umbr/gui/ChildLink.h"
#include "umbr/gui/Widget.h"

namespace GUI {

class Scrollbar;

// The base of widgets whose content is larger than the widget, scrolled by
// two child scroll bars (<name>_auto_hscroll, <name>_auto_vscroll). Subclasses
// draw the content at the offsets.
class ScrollContainer : public Widget {
public:
    explicit ScrollContainer(const std::string& name);
    ~ScrollContainer() override;

    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    // Finds the scroll bars and follows them.
    void Initialize() override;
    void DrawSelf() override = 0;
    // The page sizes follow the widget's size.
    void OnSized(WidgetEventArgs& args) override;

    // The scroll bars' handlers: the offsets take their positions, except
    // while the container moves them itself.
    virtual bool OnHorzScroll(const EventArgs& args);
    virtual bool OnVertScroll(const EventArgs& args);
    // Raises "PositionChanged".
    virtual void OnPositionChanged(WidgetEventArgs& args);

    // Clamped to the content; moves the scroll bars and reports once.
    void SetScrollPosition(float x, float y);

    float GetContentWidth() const { return m_contentWidth; }
    float GetContentHeight() const { return m_contentHeight; }
    float GetOffsetX() const { return m_offsetX; }
    float GetOffsetY() const { return m_offsetY; }
    Scrollbar* GetHorzScrollbar() const;
    Scrollbar* GetVertScrollbar() const;

protected:
    // The content's extent, also the scroll bars' document sizes.
    void SetContentSize(float width, float height);

private:
    ChildLink m_horzScroll;
    ChildLink m_vertScroll;
    float m_contentWidth = 0.f;
    float m_contentHeight = 0.f;
    float m_offsetX = 0.f;
    float m_offsetY = 0.f;
    bool m_updating = false;
};

} // namespace GUI
