/*
 * Draws one of two images stretched over the widget's rectangle, chosen by the enabled state.
 * Images come from layout properties or from SetImage, and both ways go through AssignImage, which
 * fills an image and its source rectangle together.
 */
#include "umbr/gui/StaticImage.h"

#include "umbr/gfx/aImage.h"
#include "umbr/gui/DrawFunctions.h"

namespace GUI {

StaticImage::StaticImage(const std::string& name) : Widget(name)
{
    AddProperty("NormalImage", &m_pNormalImage);
    AddProperty("NormalRect", &m_pNormalRect);
    AddProperty("DisabledImage", &m_pDisabledImage);
    AddProperty("DisabledRect", &m_pDisabledRect);
    AddProperty("Color", &m_pColor);
    AddProperty("RotAngle", &m_pRotAngle);
    AddProperty("RotCenter", &m_pRotCenter);
}

StaticImage::~StaticImage() = default;

void StaticImage::SetImage(const aImage* image, const aRect* rect)
{
    AssignImage(image, rect, m_normalImage, m_normalRect);
}

void StaticImage::EndFillProperties()
{
    Widget::EndFillProperties();
    if (m_pColor.isSet)
        SetColor(m_pColor.GetColor());
    if (m_pRotAngle.isSet)
        m_rotAngle = m_pRotAngle.GetFloat();
    if (m_pRotCenter.isSet) {
        m_pRotCenter.GetPoint(m_rotCenter.x, m_rotCenter.y);
        m_hasRotCenter = true;
    }
    if (m_pNormalImage.isSet) {
        const aImage* image = LookUpImage(m_pNormalImage.value);
        // The rectangle is passed on only when the property was set; a null pointer stands for no
        // rectangle given.
        const aRect rect = m_pNormalRect.GetRect();
        AssignImage(image, m_pNormalRect.isSet ? &rect : nullptr, m_normalImage, m_normalRect);
    }
    if (m_pDisabledImage.isSet) {
        const aImage* image = LookUpImage(m_pDisabledImage.value);
        const aRect rect = m_pDisabledRect.GetRect();
        AssignImage(image, m_pDisabledRect.isSet ? &rect : nullptr, m_disabledImage, m_disabledRect);
    }
    // Has to follow the image assignment, because a side of 0 is taken from the normal source
    // rectangle: a widget of 100 by 0 with a rectangle of 50 by 20 becomes 100 by 20.
    if (GetWidth() == 0 || GetHeight() == 0)
        SetSize(GetWidth() == 0 ? m_normalRect.width : GetWidth(),
                GetHeight() == 0 ? m_normalRect.height : GetHeight());
}

const char* StaticImage::GetTypeName() const { return "StaticImage"; }

bool StaticImage::IsType(std::string_view type) const { return type == "StaticImage"; }

void StaticImage::DrawSelf()
{
    // Opacity comes from the widget alone; the tint gives only its red, green and blue.
    const uint32_t alpha = uint32_t(UnitToByte(GetAlpha(false))) << 24;
    const float angle = m_rotAngle * DegToRad;
    const aVec2* center = m_hasRotCenter ? &m_rotCenter : nullptr;
    // The disabled image is drawn with white, so without a tint. A disabled widget that has no
    // such image shows the normal one in its colour.
    if (!IsEnabled(false) && m_disabledImage)
        DrawImageScaled(m_disabledImage.get(), m_disabledRect, GetRect(), alpha | 0x00FFFFFFu, angle, center);
    else
        DrawImageScaled(m_normalImage.get(), m_normalRect, GetRect(), alpha | (m_color.ToARGB() & 0x00FFFFFFu),
                        angle, center);
}

} // namespace GUI
