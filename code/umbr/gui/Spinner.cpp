/*
 * Keeps a number within bounds and in step with a text field and two buttons. A button press reads
 * the number back from the field, adds or takes off the step and hands the result to SetValue,
 * which clamps it, writes it to the field and raises the event. ParseValue and FormatValue
 * translate between text and number by the input mode, so both must know the same modes. Layout
 * properties are applied before the child widgets are linked, so a layout value is held by a flag
 * until Initialize finds the field.
 */
#include "umbr/gui/Spinner.h"

#include "umbr/kernel/a_log.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace GUI {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The value truncated towards zero into 32 bits (saturated; NaN is 0).
int32_t TruncateToInt(float value)
{
    // NaN is the one value unequal to itself. It has to be caught here because converting it to an
    // integer is undefined.
    if (!(value == value))
        return 0;
    // As a float this limit rounds to 2147483648, so whatever passes both checks fits into 32 bits
    // and the cast below is defined.
    if (value >= 2147483647.f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.f)
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

std::u16string Widen(const char* text)
{
    std::u16string out;
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into wrong
    // 16-bit units.
    for (const char* p = text; *p; ++p)
        out += char16_t(static_cast<unsigned char>(*p));
    return out;
}

} // namespace

Spinner::Spinner(const std::string& name) : Widget(name)
{
    AddProperty("Minimum", &m_pMinimum);
    AddProperty("Maximum", &m_pMaximum);
    AddProperty("Value", &m_pValue);
    AddProperty("Step", &m_pStep);
    AddProperty("InputMode", &m_pInputMode);
    AddEvent("MinimumValueChanged");
    AddEvent("MaximumValueChanged");
    AddEvent("ValueChanged");
    AddEvent("StepChanged");
    AddEvent("InputModeChanged");
}

Spinner::~Spinner() = default;

void Spinner::EndFillProperties()
{
    Widget::EndFillProperties();
    // The bounds come before the value because SetValue clamps to them: with a "Maximum" of 500
    // and a "Value" of 300, setting the value first would cut it to the default maximum of 100.
    if (m_pMinimum.isSet)
        SetMinimum(m_pMinimum.GetFloat());
    if (m_pMaximum.isSet)
        SetMaximum(m_pMaximum.GetFloat());
    if (m_pStep.isSet)
        SetStep(m_pStep.GetFloat());
    if (m_pInputMode.isSet)
        SetInputMode(m_pInputMode.GetInt());
    if (m_pValue.isSet) {
        SetValue(m_pValue.GetFloat());
        // Set even when SetValue had nothing to do: a "Value" of 0 equals the starting value and
        // returns early, yet the field still has to show it.
        m_showValue = true;
    }
}

const char* Spinner::GetTypeName() const { return "Spinner"; }

bool Spinner::IsType(std::string_view type) const { return type == "Spinner"; }

void Spinner::Initialize()
{
    Widget::Initialize();
    m_editbox.Set(FindChild(GetName() + "_auto_editbox", true));
    if (m_editbox)
        m_editbox.Subscribe("TextChanged", &Spinner::OnEditboxTextChanged, this);
    else
        a_log("Spinner::Initialize - Editbox for spinner '%s' not found", GetName().c_str());

    m_incButton.Set(FindChild(GetName() + "_auto_incbtn", true));
    if (Widget* button = m_incButton.Get()) {
        // Auto repeat goes with the MouseDown subscription: a held button steps again through the
        // same handler. A missing button is only logged, and the other children still work.
        button->SetMouseAutoRepeat(true);
        m_incButton.Subscribe("MouseDown", &Spinner::Increment, this);
    } else {
        a_log("Spinner::Initialize - Increment button for spinner '%s' not found", GetName().c_str());
    }
    m_decButton.Set(FindChild(GetName() + "_auto_decbtn", true));
    if (Widget* button = m_decButton.Get()) {
        button->SetMouseAutoRepeat(true);
        m_decButton.Subscribe("MouseDown", &Spinner::Decrement, this);
    } else {
        a_log("Spinner::Initialize - Decrement button for spinner '%s' not found", GetName().c_str());
    }

    // A value from the layout is shown once the field is known.
    if (m_showValue)
        if (Widget* field = m_editbox.Get()) {
            m_showValue = false;
            field->SetText(FormatValue());
        }
}

bool Spinner::Raise(const char* event)
{
    WidgetEventArgs args(this);
    LaunchEvent(event, args);
    return args.handled;
}

bool Spinner::OnMinimumValueChanged(const EventArgs&) { return Raise("MinimumValueChanged"); }

bool Spinner::OnMaximumValueChanged(const EventArgs&) { return Raise("MaximumValueChanged"); }

bool Spinner::OnValueChanged(const EventArgs&) { return Raise("ValueChanged"); }

bool Spinner::OnStepChanged(const EventArgs&) { return Raise("StepChanged"); }

bool Spinner::OnInputModeChanged(const EventArgs&) { return Raise("InputModeChanged"); }

// Writing the field from SetValue can also end up here, so a handler that set the value would risk
// calling itself in a circle.
bool Spinner::OnEditboxTextChanged(const EventArgs&) { return true; }

bool Spinner::Increment(const EventArgs&)
{
    SetValue(ReadValue() + m_step);
    return true;
}

bool Spinner::Decrement(const EventArgs&)
{
    SetValue(ReadValue() - m_step);
    return true;
}

float Spinner::ReadValue() const
{
    const Widget* field = m_editbox.Get();
    return field ? ParseValue(field->GetText(), m_inputMode) : m_value;
}

std::u16string Spinner::FormatValue() const { return FormatValue(m_value, m_inputMode); }

void Spinner::SetValue(float value)
{
    // The request is compared before clamping. A step from 100 to 101 with a maximum of 100
    // therefore passes, is clamped back to 100, rewrites the field and raises the event.
    if (value == m_value)
        return;
    if (value < m_minimum)
        value = m_minimum;
    else if (value > m_maximum)
        value = m_maximum;
    m_value = value;
    // Setting the text can run handlers that destroy this spinner; the guard tells whether it is
    // still there before the event is raised on it.
    Guard self(this);
    if (Widget* field = m_editbox.Get())
        field->SetText(FormatValue());
    if (self)
        OnValueChanged(WidgetEventArgs(this));
}

void Spinner::SetMinimum(float minimum)
{
    if (minimum == m_minimum)
        return;
    // The current value stays as it is; the bound is used by later SetValue calls.
    m_minimum = minimum;
    OnMinimumValueChanged(WidgetEventArgs(this));
}

void Spinner::SetMaximum(float maximum)
{
    if (maximum == m_maximum)
        return;
    m_maximum = maximum;
    OnMaximumValueChanged(WidgetEventArgs(this));
}

void Spinner::SetStep(float step)
{
    if (step == m_step)
        return;
    m_step = step;
    OnStepChanged(WidgetEventArgs(this));
}

void Spinner::SetInputMode(int32_t mode)
{
    if (mode == m_inputMode)
        return;
    m_inputMode = mode;
    OnInputModeChanged(WidgetEventArgs(this));
}

float Spinner::ParseValue(std::u16string_view text, int32_t mode)
{
    // Numbers are ASCII: the text up to the first other character is enough.
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    std::string narrow;
    // Stopping at the first character outside 1 to 0x7F keeps the cast to char lossless and leaves
    // no embedded null in the string.
    for (; i < text.size() && text[i] > 0 && text[i] < 0x80; ++i)
        narrow += char(text[i]);
    const char* start = narrow.c_str();
    char* end = nullptr;
    errno = 0;
    switch (mode) {
    case Integer: {
        // Trailing characters are ignored, so "12abc" gives 12. Text too long for 64 bits is
        // saturated by strtoll and then cut to the 32-bit limits below; "3000000000" ends at the
        // 32-bit maximum.
        const long long v = std::strtoll(start, &end, 10);
        if (end == start)
            return 0.f;
        if (v > std::numeric_limits<int32_t>::max())
            return float(std::numeric_limits<int32_t>::max());
        if (v < std::numeric_limits<int32_t>::min())
            return float(std::numeric_limits<int32_t>::min());
        return float(int32_t(v));
    }
    case Hexadecimal: {
        // Only the low 32 bits count: "FF" gives 255 and "100000001" gives 1.
        const unsigned long long v = std::strtoull(start, &end, 16);
        if (end == start)
            return 0.f;
        return float(uint32_t(v & 0xFFFFFFFFull));
    }
    case FloatingPoint: {
        const float v = std::strtof(start, &end);
        return end == start ? 0.f : v;
    }
    default:
        return 0.f;
    }
}

std::u16string Spinner::FormatValue(float value, int32_t mode)
{
    char buffer[64];
    switch (mode) {
    case Integer:
        std::snprintf(buffer, sizeof buffer, "%d", int(TruncateToInt(value)));
        break;
    case Hexadecimal:
        // Negative values print as their 32-bit two's complement pattern, so -1 becomes
        // "FFFFFFFF".
        std::snprintf(buffer, sizeof buffer, "%X", unsigned(uint32_t(TruncateToInt(value))));
        break;
    case FloatingPoint:
        // Up to six significant digits without trailing zeros: 0.5 is shown as "0.5" and 2 as "2".
        std::snprintf(buffer, sizeof buffer, "%g", double(value));
        break;
    default:
        // An unknown mode gives empty text, as ParseValue gives 0 for it.
        return std::u16string();
    }
    return Widen(buffer);
}

} // namespace GUI
