#pragma once
#include "umbr/gui/ButtonBase.h"

#include <string>
#include <vector>

namespace GUI {

// A text button that steps through a list of option texts on each click (left
// forward, right back, both wrapping) and shows its label on the left and the
// current option on the right. The owning code fills the list.
class OptionButton : public ButtonBase {
public:
    explicit OptionButton(const std::string& name);
    ~OptionButton() override;

    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    void DrawSelf() override;
    void OnClick(MouseEventArgs& args) override;
    virtual void OnOptionChanged(WidgetEventArgs& args);

    // The list and the shown index (-1: none) are plain members.
    std::vector<std::u16string>& GetOptions() { return m_options; }
    const std::vector<std::u16string>& GetOptions() const { return m_options; }
    void AddOption(std::u16string text) { m_options.push_back(std::move(text)); }
    void ClearOptions()
    {
        m_options.clear();
        m_selected = -1;
    }
    int32_t GetSelected() const { return m_selected; }
    void SetSelected(int32_t index) { m_selected = index; }

private:
    int32_t m_selected = -1;
    std::vector<std::u16string> m_options;
};

} // namespace GUI
