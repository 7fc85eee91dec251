#pragma once
#include "umbr/gui/Checkbox.h"

namespace GUI {

// A check box that the user can only check: checking it unchecks the other
// radio buttons of its group (same non-zero group id) among its siblings.
class RadioButton : public Checkbox {
public:
    explicit RadioButton(const std::string& name);
    ~RadioButton() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    void OnClick(MouseEventArgs& args) override;
    void OnDoubleClick(MouseEventArgs& args) override;
    // Unchecks the group; fires no "CheckChanged".
    void OnCheckChanged(WidgetEventArgs& args) override;

    int32_t GetGroupId() const { return m_groupId; }
    void SetGroupId(int32_t groupId) { m_groupId = groupId; }

private:
    void Check(MouseEventArgs& args);

    int32_t m_groupId = 0;
    Property m_pGroupID;
};

} // namespace GUI
