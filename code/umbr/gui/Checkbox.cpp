/*
 * Keeps a checked flag in step with a separate mark widget and splits the widget's area between
 * box and text. Clicks and the Checked property both go through SetChecked, which updates the
 * mark, stores the flag and raises the event. Initialize links the mark and applies the flag
 * already stored, so a value set before the link exists is not lost.
 */
#include "umbr/gui/Checkbox.h"

#include "umbr/kernel/a_log.h"

namespace GUI {

Checkbox::Checkbox(const std::string& name) : ImageButton(name)
{
    AddEvent("CheckChanged");
    AddProperty("Checked", &m_pChecked);
    AddProperty("RightAlign", &m_pRightAlign);
}

Checkbox::~Checkbox() = default;

void Checkbox::EndFillProperties()
{
    ImageButton::EndFillProperties();
    if (m_pChecked.isSet)
        SetChecked(m_pChecked.GetBool());
    if (m_pRightAlign.isSet)
        m_rightAlign = m_pRightAlign.GetBool();
}

const char* Checkbox::GetTypeName() const { return "Checkbox"; }

bool Checkbox::IsType(std::string_view type) const
{
    return type == "Checkbox" || type == "ImageButton" || type == "ButtonBase";
}

void Checkbox::Initialize()
{
    ImageButton::Initialize();
    m_checkWidget.Set(FindChild(GetName() + "_auto_check", true));
    if (Widget* mark = m_checkWidget.Get()) {
        mark->SetVisible(m_checked);
    } else {
        a_log("Checkbox::Initialize - Check widget for checkbox '%s' not found", GetName().c_str());
    }
}

void Checkbox::SetChecked(bool checked)
{
    // Done before the equality test, so setting the same value again still corrects the mark's
    // visibility.
    if (Widget* mark = GetCheckWidget())
        mark->SetVisible(checked);
    if (checked == m_checked)
        return;
    // Stored before the event, so handlers read the new value, and one that sets the same value
    // again raises no second event.
    m_checked = checked;
    WidgetEventArgs args(this);
    OnCheckChanged(args);
}

void Checkbox::OnCheckChanged(WidgetEventArgs& args) { LaunchEvent("CheckChanged", args); }

aRect Checkbox::GetPictureArea() const
{
    const aRect& box = GetImageRect(Normal);
    // In a 200 x 30 widget a 16 x 16 box sits at x 0, or 184 when right-aligned, and at y 7.
    const int32_t x = m_rightAlign ? GetWidth() - box.width : 0;
    return aRect(x, (GetHeight() - int32_t(box.height)) / 2, box.width, box.height);
}

void Checkbox::DrawSelf()
{
    const int32_t x = GetAbsoluteX(), y = GetAbsoluteY();
    const aRect box = GetPictureArea();
    DrawImages(aRect(x + box.x, y + box.y, box.width, box.height));
    // The text gets the width the box leaves over, starting after a left box or at the widget's
    // own edge before a right one.
    DrawText(m_rightAlign ? x : x + box.width, y, GetWidth() - box.width, GetHeight());
}

void Checkbox::Toggle(MouseEventArgs& args)
{
    if (args.button == MouseEventArgs::Left)
        SetChecked(!m_checked);
}

void Checkbox::OnClick(MouseEventArgs& args)
{
    // CheckChanged handlers run inside Toggle and may destroy this checkbox, so the base handler
    // is called only if it is still alive.
    const Guard alive(this);
    Toggle(args);
    if (alive)
        ImageButton::OnClick(args);
}

void Checkbox::OnDoubleClick(MouseEventArgs& args)
{
    const Guard alive(this);
    Toggle(args);
    if (alive)
        ImageButton::OnDoubleClick(args);
}

} // namespace GUI
