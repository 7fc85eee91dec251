#pragma once
#include "umbr/gui/Widget.h"
#include "umbr/gui/WidgetColor.h"
#include "umbr/util/aVec2.h"

#include <memory>

class aImage;

namespace GUI {

// One image (a second one while disabled) stretched to the widget, tinted and
// optionally rotated.
class StaticImage : public Widget {
public:
    explicit StaticImage(const std::string& name);
    ~StaticImage() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    void DrawSelf() override;

    // The widget's own copy of the normal image and its source rectangle (the
    // whole image without one); null clears it.
    void SetImage(const aImage* image, const aRect* rect = nullptr);
    void SetColor(uint32_t argb) { m_color = WidgetColor::FromARGB(argb); }

    const aImage* GetImage() const { return m_normalImage.get(); }
    const aImage* GetDisabledImage() const { return m_disabledImage.get(); }
    const aRect& GetImageRect() const { return m_normalRect; }
    const aRect& GetDisabledRect() const { return m_disabledRect; }
    const WidgetColor& GetColor() const { return m_color; }
    float GetRotAngle() const { return m_rotAngle; }
    void SetRotAngle(float degrees) { m_rotAngle = degrees; }

private:
    std::unique_ptr<aImage> m_normalImage;
    std::unique_ptr<aImage> m_disabledImage;
    aRect m_normalRect;
    aRect m_disabledRect;
    WidgetColor m_color;
    float m_rotAngle = 0.f;
    aVec2 m_rotCenter;
    bool m_hasRotCenter = false;
    Property m_pNormalImage, m_pNormalRect, m_pDisabledImage, m_pDisabledRect, m_pColor, m_pRotAngle, m_pRotCenter;
};

} // namespace GUI
