#pragma once
#include "umbr/gui/Widget.h"
#include "umbr/gui/WidgetColor.h"

namespace GUI {

// A rectangle or an ellipse: a border of a pen width and colour and a fill
// (skipped when its alpha is 0). The widget's alpha does not apply.
class Shape : public Widget {
public:
    enum { Rectangle = 0, Ellipse = 1 };

    explicit Shape(const std::string& name);
    ~Shape() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    void DrawSelf() override;

    void SetPenColor(uint32_t argb) { m_penColor = WidgetColor::FromARGB(argb); }
    void SetFillColor(uint32_t argb) { m_fillColor = WidgetColor::FromARGB(argb); }
    const WidgetColor& GetPenColor() const { return m_penColor; }
    const WidgetColor& GetFillColor() const { return m_fillColor; }
    int32_t GetShapeStyle() const { return m_style; }
    void SetShapeStyle(int32_t style) { m_style = style; }
    float GetPenWidth() const { return m_penWidth; }
    void SetPenWidth(float width) { m_penWidth = width; }

private:
    WidgetColor m_penColor;
    WidgetColor m_fillColor;
    int32_t m_style = Rectangle;
    float m_penWidth = 1.f;
    Property m_pShapeStyle, m_pPenWidth, m_pPenColor, m_pFillColor;
};

} // namespace GUI
