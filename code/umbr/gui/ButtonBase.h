#pragma once
#include "umbr/gui/Widget.h"
#include "umbr/gui/WidgetColor.h"
#include "umbr/util/aVec2.h"

#include <cstdint>

namespace GUI {

// The base of push buttons: the pushed flag, a text colour per state (normal
// blended towards hover by the hover fade, pushed, disabled) and the widget's
// text in one or more lines aligned inside the button, shifted while pushed.
// Only derived classes are made.
class ButtonBase : public Widget {
public:
    explicit ButtonBase(const std::string& name);
    ~ButtonBase() override = 0;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    // The text, over whatever the derived class drew.
    void DrawSelf() override;
    void OnMouseDown(MouseEventArgs& args) override; // a left press pushes
    void OnMouseUp(MouseEventArgs& args) override;   // any release lets go

    // 0xAARRGGBB each.
    void SetTextColors(uint32_t normal, uint32_t hover, uint32_t pushed, uint32_t disabled);
    void SetTextNormalColor(uint32_t argb) { m_normalColor = WidgetColor::FromARGB(argb); }
    void SetTextDisabledColor(uint32_t argb) { m_disabledColor = WidgetColor::FromARGB(argb); }
    void SetTextHoverColor(uint32_t argb) { m_hoverColor = WidgetColor::FromARGB(argb); }
    void SetTextPushedColor(uint32_t argb) { m_pushedColor = WidgetColor::FromARGB(argb); }
    // The colour of the current state: disabled, pushed, else normal blended
    // towards hover by the hover fade.
    uint32_t GetTextColor() const;

    bool IsPushed() const { return m_pushed; }
    void SetPushed(bool pushed) { m_pushed = pushed; }
    const aVec2& GetPushOffset() const { return m_pushOffset; }
    void SetPushOffset(const aVec2& offset) { m_pushOffset = offset; }
    const aVec2& GetExtent() const { return m_extent; }
    void SetExtent(const aVec2& extent) { m_extent = extent; }
    int32_t GetTextHorzAlign() const { return m_textHorzAlign; }
    void SetTextHorzAlign(int32_t align) { m_textHorzAlign = align; }
    int32_t GetTextVertAlign() const { return m_textVertAlign; }
    void SetTextVertAlign(int32_t align) { m_textVertAlign = align; }
    float GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
    uint32_t GetDrawFlags() const { return m_drawFlags; }

protected:
    // The text laid out inside an area in screen pixels.
    void DrawText(int32_t x, int32_t y, int32_t width, int32_t height) const;

private:
    WidgetColor m_normalColor, m_disabledColor, m_hoverColor, m_pushedColor;
    aVec2 m_pushOffset;
    aVec2 m_extent;
    int32_t m_textHorzAlign = AlignCenter;
    int32_t m_textVertAlign = AlignMiddle;
    float m_lineSpacing = 0.f;
    bool m_pushed = false;
    uint32_t m_drawFlags = 16;

    Property m_pTextHorzAlign, m_pTextVertAlign, m_pTextPushOffset, m_pTextExtent, m_pTextColor,
        m_pTextNormalColor, m_pTextDisabledColor, m_pTextHoverColor, m_pTextPushedColor, m_pLineSpacing,
        m_pForceIntXY;
};

} // namespace GUI
