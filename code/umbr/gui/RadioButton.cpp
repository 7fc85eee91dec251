/*
 * Makes check boxes of one group exclude each other. Clicks and double clicks pass through Check,
 * which can turn the box on but not off, and OnCheckChanged then clears the checked siblings that
 * share its group id.
 */
#include "umbr/gui/RadioButton.h"

namespace GUI {

RadioButton::RadioButton(const std::string& name) : Checkbox(name) { AddProperty("GroupID", &m_pGroupID); }

RadioButton::~RadioButton() = default;

void RadioButton::EndFillProperties()
{
    Checkbox::EndFillProperties();
    if (m_pGroupID.isSet)
        m_groupId = m_pGroupID.GetInt();
}

const char* RadioButton::GetTypeName() const { return "RadioButton"; }

bool RadioButton::IsType(std::string_view type) const
{
    return type == "RadioButton" || type == "Checkbox" || type == "ImageButton" || type == "ButtonBase";
}

void RadioButton::Check(MouseEventArgs& args)
{
    if (args.button == MouseEventArgs::Left && !IsChecked())
        Checkbox::SetChecked(true);
}

void RadioButton::OnClick(MouseEventArgs& args)
{
    const Guard alive(this);
    // Checking may run handlers that destroy this button, so the guard decides whether the click
    // goes on. The call then names ImageButton directly, bypassing any click handling of Checkbox.
    Check(args);
    if (alive)
        ImageButton::OnClick(args);
}

void RadioButton::OnDoubleClick(MouseEventArgs& args)
{
    const Guard alive(this);
    Check(args);
    if (alive)
        ImageButton::OnDoubleClick(args);
}

void RadioButton::OnCheckChanged(WidgetEventArgs&)
{
    // Unchecking a sibling can lead into its own OnCheckChanged, which ends here because it is no
    // longer checked. Group 0 means no group.
    if (!IsChecked() || m_groupId == 0 || !GetParent())
        return;
    // A copy: unchecking may run code that changes the tree.
    const std::vector<Widget*> siblings = GetParent()->GetChildren();
    for (Widget* sibling : siblings) {
        if (sibling == this || !sibling->IsType("RadioButton"))
            continue;
        auto* radio = dynamic_cast<RadioButton*>(sibling);
        if (radio && radio->m_groupId == m_groupId && radio->IsChecked())
            radio->SetChecked(false);
    }
}

} // namespace GUI
