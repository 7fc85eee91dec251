#pragma once
#include "umbr/gui/ChildLink.h"
#include "umbr/gui/Widget.h"

#include <string>

namespace GUI {

// A number shown in a child edit box (<name>_auto_editbox) and stepped up and
// down by two buttons (<name>_auto_incbtn, <name>_auto_decbtn) that repeat
// while held. A step starts from what the field shows, so a typed number is
// taken up by the next step. Draws nothing itself.
class Spinner : public Widget {
public:
    enum InputMode : int32_t { Integer = 0, Hexadecimal = 1, FloatingPoint = 2 };

    explicit Spinner(const std::string& name);
    ~Spinner() override;

    // "Minimum", "Maximum", "Step", "InputMode" and "Value", when set.
    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    void Initialize() override;
    bool CanFocus() const override { return false; }

    // The field's text read by the input mode (the value itself without a field).
    virtual float ReadValue() const;
    // The value written by the input mode.
    virtual std::u16string FormatValue() const;
    virtual bool Increment(const EventArgs& args);
    virtual bool Decrement(const EventArgs& args);
    // Typing alone changes nothing.
    virtual bool OnEditboxTextChanged(const EventArgs& args);
    virtual bool OnMinimumValueChanged(const EventArgs& args);
    virtual bool OnMaximumValueChanged(const EventArgs& args);
    virtual bool OnValueChanged(const EventArgs& args);
    virtual bool OnStepChanged(const EventArgs& args);
    virtual bool OnInputModeChanged(const EventArgs& args);

    // An unchanged request does nothing; else the value is clamped to the
    // bounds, shown in the field and "ValueChanged" raised.
    void SetValue(float value);
    // Each raises its event when the setting changes.
    void SetMinimum(float minimum);
    void SetMaximum(float maximum);
    void SetStep(float step);
    void SetInputMode(int32_t mode);

    float GetValue() const { return m_value; }
    float GetMinimum() const { return m_minimum; }
    float GetMaximum() const { return m_maximum; }
    float GetStep() const { return m_step; }
    int32_t GetInputMode() const { return m_inputMode; }
    Widget* GetEditbox() const { return m_editbox.Get(); }

    // The number a text starts with, read as the input mode reads it (0 when
    // it starts with none).
    static float ParseValue(std::u16string_view text, int32_t mode);
    static std::u16string FormatValue(float value, int32_t mode);

private:
    bool Raise(const char* event);

    ChildLink m_incButton;
    ChildLink m_decButton;
    ChildLink m_editbox;
    float m_minimum = 0.f;
    float m_maximum = 100.f;
    float m_value = 0.f;
    float m_step = 1.f;
    int32_t m_inputMode = Integer;
    bool m_showValue = false; // a layout value waits for the field

    Property m_pMinimum, m_pMaximum, m_pValue, m_pStep, m_pInputMode;
};

} // namespace GUI
