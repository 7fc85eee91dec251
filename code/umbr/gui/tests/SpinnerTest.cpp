/*
 * Checks how a Spinner turns numbers into text and back, and how its buttons, limits and layout
 * settings change the value. The text field and both buttons are plain child widgets that the
 * spinner finds by name in Initialize. A press reads the number from the field, steps it, clamps
 * it to the limits, writes it back and raises ValueChanged. The field and the stored value can
 * therefore differ until the next step.
 */
#include "umbr/gui/Spinner.h"

#include "InputWidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace inputtest;

namespace {

// The parts are added before Initialize, which looks them up by the spinner's name plus a fixed
// ending. The spinner owns them.
struct SpinnerFixture {
    std::unique_ptr<GUI::Spinner> spinner = std::make_unique<GUI::Spinner>("count");
    GUI::Widget* field;
    GUI::Widget* inc;
    GUI::Widget* dec;

    SpinnerFixture()
    {
        field = spinner->AddChild(std::make_unique<GUI::Widget>("count_auto_editbox"));
        inc = spinner->AddChild(std::make_unique<GUI::Widget>("count_auto_incbtn"));
        dec = spinner->AddChild(std::make_unique<GUI::Widget>("count_auto_decbtn"));
        spinner->Initialize();
    }
    // Steps come from the mouse going down, not from a click, which lets auto-repeat go on
    // stepping while the button is held.
    void PressInc()
    {
        auto args = Mouse(inc, 1, 1);
        inc->OnMouseDown(args);
    }
    void PressDec()
    {
        auto args = Mouse(dec, 1, 1);
        dec->OnMouseDown(args);
    }
};

} // namespace

TEST(Spinner, FormatsByInputMode)
{
    // Mode 0 cuts towards zero, so -3.9 gives -3. Mode 1 writes 32-bit hexadecimal, so -1 becomes
    // FFFFFFFF. Mode 2 keeps six significant digits and changes to an exponent for very large or
    // small values. An unknown mode gives empty text.
    struct Case {
        float value;
        int32_t mode;
        std::u16string text;
    } cases[] = {
        {98.7f, 0, u"98"},       {-3.9f, 0, u"-3"},     {255.f, 1, u"FF"},   {-1.f, 1, u"FFFFFFFF"},
        {1.5f, 2, u"1.5"},       {100.f, 2, u"100"},    {0.1f, 2, u"0.1"},   {1234567.f, 2, u"1.23457e+06"},
        {0.00001f, 2, u"1e-05"}, {0.0001f, 2, u"0.0001"}, {5.f, 3, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUI::Spinner::FormatValue(c.value, c.mode), c.text) << c.value << " mode " << c.mode;
}

TEST(Spinner, ReadsByInputMode)
{
    // Leading blanks are skipped, and text without a usable number gives 0, as does an unknown
    // mode. Hexadecimal is read as unsigned: "-1" wraps to 4294967295, so a negative value does
    // not survive being formatted and read back.
    struct Case {
        std::u16string text;
        int32_t mode;
        float value;
    } cases[] = {
        {u"  42abc", 0, 42.f}, {u"-7", 0, -7.f},    {u"x5", 0, 0.f},   {u"", 0, 0.f},
        {u"ff", 1, 255.f},     {u"0x10", 1, 16.f},  {u"-1", 1, 4294967295.f}, {u"g", 1, 0.f},
        {u"0.5", 2, 0.5f},     {u"\t2.25e1z", 2, 22.5f}, {u"12", 7, 0.f},
        {u"3\u04105", 0, 3.f}, // reading stops at the first character that does not fit
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GUI::Spinner::ParseValue(c.text, c.mode), c.value) << int(c.mode);
}

TEST(Spinner, IncrementStopsAtTheMaximumAndStillReports)
{
    SpinnerFixture f;
    f.field->SetText(u"98");
    auto changed = Count(*f.spinner, "ValueChanged");
    // With the default step of 1 and maximum of 100, the third press has nowhere to go but still
    // raises the event.
    const char16_t* shown[] = {u"99", u"100", u"100"};
    for (int i = 0; i < 3; ++i) {
        f.PressInc();
        EXPECT_EQ(f.field->GetText(), shown[i]) << i;
        EXPECT_EQ(changed->count, i + 1) << i;
    }
    EXPECT_FLOAT_EQ(f.spinner->GetValue(), 100.f);
    f.PressDec();
    EXPECT_EQ(f.field->GetText(), u"99");
    EXPECT_TRUE(f.inc->IsMouseAutoRepeat());
    EXPECT_TRUE(f.dec->IsMouseAutoRepeat());
}

TEST(Spinner, StepsStartFromWhatTheFieldShows)
{
    struct Case {
        int32_t mode;
        std::u16string typed, after;
    } cases[] = {{1, u"ff", u"100"}, {2, u"0.5", u"1.5"}, {0, u"41", u"42"}};
    for (const Case& c : cases) {
        SpinnerFixture f;
        // The default maximum of 100 would clamp the hexadecimal case, where ff + 1 is 256, shown
        // as 100.
        f.spinner->SetMaximum(1000.f);
        f.spinner->SetInputMode(c.mode);
        f.spinner->SetValue(7.f);
        // Has to follow SetValue, which writes to the field itself. The typed text then disagrees
        // with the stored 7, and a step from the stored value would show 8.
        f.field->SetText(c.typed);
        auto changed = Count(*f.spinner, "ValueChanged");
        EXPECT_FLOAT_EQ(f.spinner->GetValue(), 7.f); // typing alone changes nothing
        f.PressInc();
        EXPECT_EQ(f.field->GetText(), c.after) << c.mode;
        EXPECT_EQ(changed->count, 1);
    }
}

TEST(Spinner, LayoutSettingsTakeEffectAndReport)
{
    SpinnerFixture f;
    auto minimum = Count(*f.spinner, "MinimumValueChanged");
    auto maximum = Count(*f.spinner, "MaximumValueChanged");
    auto step = Count(*f.spinner, "StepChanged");
    auto mode = Count(*f.spinner, "InputModeChanged");
    f.spinner->BeginFillProperties();
    f.spinner->Set("Minimum", "-5");
    f.spinner->Set("Maximum", "5");
    f.spinner->Set("Step", "2");
    f.spinner->Set("InputMode", "0");
    f.spinner->Set("Value", "9");
    f.spinner->EndFillProperties();
    EXPECT_EQ(minimum->count, 1);
    EXPECT_EQ(maximum->count, 1);
    EXPECT_EQ(step->count, 1);
    EXPECT_EQ(mode->count, 0); // unchanged
    // The requested 9 lies above the new maximum and is clamped to 5.
    EXPECT_FLOAT_EQ(f.spinner->GetValue(), 5.f);
    EXPECT_EQ(f.field->GetText(), u"5");
    // Steps of 2 from 5 pass 3, 1, -1 and -3 and reach -5 on the fifth press; the sixth would give
    // -7 and is held at the minimum.
    f.PressDec();
    f.PressDec();
    f.PressDec();
    f.PressDec();
    f.PressDec();
    f.PressDec();
    EXPECT_EQ(f.field->GetText(), u"-5");
}

// The value arrives before there is a field, so Initialize has to write it out. As 0 is also the
// starting value, showing changes alone would leave the field empty.
TEST(Spinner, AValueFromTheLayoutIsShownOnceTheFieldIsFound)
{
    GUI::Spinner spinner("s");
    spinner.BeginFillProperties();
    spinner.Set("Value", "0");
    spinner.EndFillProperties();
    GUI::Widget* field = spinner.AddChild(std::make_unique<GUI::Widget>("s_auto_editbox"));
    spinner.Initialize();
    EXPECT_EQ(field->GetText(), u"0");
}

// A missing part does not end Initialize: each of the three gets its own message, and the spinner
// can still be used.
TEST(Spinner, MissingPartsAreLogged)
{
    testkit::LogFolder folder;
    const testkit::LogCapture& log = folder.log;
    GUI::Spinner spinner("lone");
    spinner.Initialize();
    EXPECT_TRUE(log.HasLine("Spinner::Initialize - Editbox for spinner 'lone' not found"));
    EXPECT_TRUE(log.HasLine("Spinner::Initialize - Increment button for spinner 'lone' not found"));
    EXPECT_TRUE(log.HasLine("Spinner::Initialize - Decrement button for spinner 'lone' not found"));
    // Without a field the stored value is stepped.
    spinner.Increment(GUI::WidgetEventArgs(&spinner));
    // The stored value starts at 0 and the default step is 1.
    EXPECT_FLOAT_EQ(spinner.GetValue(), 1.f);
    EXPECT_STREQ(spinner.GetTypeName(), "Spinner");
    EXPECT_TRUE(spinner.IsType("Spinner"));
}
