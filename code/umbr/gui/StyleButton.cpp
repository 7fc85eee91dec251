/*
 * Picks the frame style for the button's current state and draws it beneath what ButtonBase draws.
 * Style names from the script are resolved through the server when the properties are complete,
 * and DrawSelf then chooses among the resulting pointers, any of which may be null.
 */
#include "umbr/gui/StyleButton.h"

#include "umbr/gui/DrawFunctions.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/Style.h"

namespace GUI {

StyleButton::StyleButton(const std::string& name) : ButtonBase(name)
{
    AddProperty("NormalStyle", &m_pNormalStyle);
    AddProperty("DisabledStyle", &m_pDisabledStyle);
    AddProperty("HoverStyle", &m_pHoverStyle);
    AddProperty("PushedStyle", &m_pPushedStyle);
}

StyleButton::~StyleButton() = default;

void StyleButton::EndFillProperties()
{
    ButtonBase::EndFillProperties();
    // The order must match the State enum, because s indexes m_styles. A property that isn't set
    // leaves its entry unchanged.
    Property* properties[4] = {&m_pNormalStyle, &m_pDisabledStyle, &m_pHoverStyle, &m_pPushedStyle};
    for (int s = 0; s < 4; ++s)
        if (properties[s]->isSet)
            if (Server* server = Server::Get())
                m_styles[s] = server->GetStyle(properties[s]->value);
}

const char* StyleButton::GetTypeName() const { return "StyleButton"; }

bool StyleButton::IsType(std::string_view type) const { return type == "StyleButton" || type == "ButtonBase"; }

void StyleButton::DrawSelf()
{
    const float alpha = GetAlpha(false);
    // White with the widget's alpha in the top byte, so only the opacity varies.
    const uint32_t colour = uint32_t(UnitToByte(alpha)) << 24 | 0x00FFFFFFu;
    const aRect destination = GetRect();

    // A state without a style falls through to the next test, so a disabled button lacking a
    // disabled style can still end up with the normal one.
    if (!IsEnabled(false) && m_styles[Disabled])
        m_styles[Disabled]->Draw(destination, colour);
    else if (IsPushed() && m_styles[Pushed])
        m_styles[Pushed]->Draw(destination, colour);
    else if (GetFadeInTime() != 0.f || GetFadeOutTime() != 0.f) {
        // With a fade time set, hover is blended over normal: alpha 0.8 at a hover fade of 0.5
        // draws it at 0.4.
        if (m_styles[Normal])
            m_styles[Normal]->Draw(destination, colour);
        if (m_styles[Hover])
            m_styles[Hover]->Draw(destination, uint32_t(UnitToByte(alpha * GetHoverFade())) << 24 | 0x00FFFFFFu);
    } else if (GetHoverFade() == 1.f && m_styles[Hover])
        m_styles[Hover]->Draw(destination, colour);
    else if (m_styles[Normal])
        m_styles[Normal]->Draw(destination, colour);

    ButtonBase::DrawSelf();
}

} // namespace GUI
