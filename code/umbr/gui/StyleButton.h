#pragma once
#include "umbr/gui/ButtonBase.h"

namespace GUI {

class Style;

// A button drawn with one frame style per state (normal, disabled, hover,
// pushed), with its text on top. The styles belong to the GUI server.
class StyleButton : public ButtonBase {
public:
    enum State { Normal = 0, Disabled = 1, Hover = 2, Pushed = 3 };

    explicit StyleButton(const std::string& name);
    ~StyleButton() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    void DrawSelf() override;

    Style* GetStyle(State state) const { return m_styles[state]; }
    void SetStyle(State state, Style* style) { m_styles[state] = style; }

private:
    Style* m_styles[4] = {};
    Property m_pNormalStyle, m_pDisabledStyle, m_pHoverStyle, m_pPushedStyle;
};

} // namespace GUI
