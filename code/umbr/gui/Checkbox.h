#pragma once
#include "umbr/gui/ChildLink.h"
#include "umbr/gui/ImageButton.h"

namespace GUI {

// An image button with a checked flag: the box is drawn from the button
// images at one side of the widget, the text beside it, and the check mark is
// a descendant widget named "<name>_auto_check" whose visibility follows the
// flag. Left clicks toggle it.
class Checkbox : public ImageButton {
public:
    explicit Checkbox(const std::string& name);
    ~Checkbox() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    // Finds the check mark again (after every script load).
    void Initialize() override;
    void DrawSelf() override;
    void OnClick(MouseEventArgs& args) override;
    void OnDoubleClick(MouseEventArgs& args) override;

    // Shows or hides the mark (always), then fires "CheckChanged" when the
    // value changes.
    virtual void SetChecked(bool checked);
    virtual void OnCheckChanged(WidgetEventArgs& args);

    bool IsChecked() const { return m_checked; }
    bool IsRightAlign() const { return m_rightAlign; }
    void SetRightAlign(bool rightAlign) { m_rightAlign = rightAlign; }
    // The check mark, while it exists.
    Widget* GetCheckWidget() const { return m_checkWidget.Get(); }

protected:
    // The box: bw x bh of the normal image at the left (or right) edge,
    // centred vertically.
    aRect GetPictureArea() const override;

private:
    void Toggle(MouseEventArgs& args);

    ChildLink m_checkWidget;
    bool m_checked = false;
    bool m_rightAlign = false;
    Property m_pChecked, m_pRightAlign;
};

} // namespace GUI
