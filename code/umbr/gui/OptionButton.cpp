/*
 * Steps an index through a list of texts on mouse clicks and draws the label and the chosen text
 * on one line. A click runs the base button's handling first, then moves the index and raises
 * "OptionChanged", so listeners already read the new index. Drawing uses the same index and shows
 * no option when it lies outside the list.
 */
#include "umbr/gui/OptionButton.h"

#include "umbr/gfx/aFont.h"

namespace GUI {

OptionButton::OptionButton(const std::string& name) : ButtonBase(name) { AddEvent("OptionChanged"); }

OptionButton::~OptionButton() = default;

const char* OptionButton::GetTypeName() const { return "OptionButton"; }

bool OptionButton::IsType(std::string_view type) const { return type == "OptionButton" || type == "ButtonBase"; }

void OptionButton::OnClick(MouseEventArgs& args)
{
    // Handlers run by the base click may destroy this button, so the guard is tested before a
    // member is read again.
    const Guard alive(this);
    ButtonBase::OnClick(args);
    if (!alive || m_options.empty())
        return;
    const int32_t count = int32_t(m_options.size());
    if (args.button == MouseEventArgs::Left) {
        // From -1 the first left click gives 0; with three options, 2 becomes 3 and wraps to 0.
        if (++m_selected >= count)
            m_selected = 0;
    } else if (args.button == MouseEventArgs::Right) {
        // From -1 as well as from 0 this drops below zero and lands on the last option.
        if (--m_selected < 0)
            m_selected = count - 1;
    } else {
        return;
    }
    WidgetEventArgs changed(this);
    OnOptionChanged(changed);
}

void OptionButton::OnOptionChanged(WidgetEventArgs& args) { LaunchEvent("OptionChanged", args); }

void OptionButton::DrawSelf()
{
    aFont* font = GetFont(false);
    if (!font)
        return;
    font->setSize(GetFontSize(false));
    font->setRotation(0.f);
    const aVec2 size = font->getTextSize(GetText());
    const aVec2& extent = GetExtent();

    float y;
    if (GetTextVertAlign() == AlignTop)
        y = float(GetAbsoluteY()) + extent.y;
    else if (GetTextVertAlign() == AlignMiddle)
        y = float(GetAbsoluteY()) + (float(GetHeight()) - size.y) * 0.5f;
    else
        y = float(GetAbsoluteY()) + float(GetHeight()) - extent.y - size.y;
    float x = float(GetAbsoluteX()) + extent.x;
    float shiftX = 0.f;
    if (IsEnabled(false) && IsPushed()) {
        shiftX = GetPushOffset().x;
        x += shiftX;
        y += GetPushOffset().y;
    }
    font->setColor(GetTextColor());
    font->draw(x, y, GetText(), GetDrawFlags());

    // SetSelected stores its index unchecked, so the range is tested here.
    if (m_selected >= 0 && m_selected < int32_t(m_options.size())) {
        const std::u16string& option = m_options[size_t(m_selected)];
        const float w = font->getTextSize(option).x;
        // Right-aligned: left edge 100, width 200, extent.x 4 and text width 50 start the text at
        // 246. shiftX moves it together with the label while the button is pushed.
        font->draw(float(GetAbsoluteX()) + float(GetWidth()) - extent.x - w + shiftX, y, option, GetDrawFlags());
    }
}

} // namespace GUI
