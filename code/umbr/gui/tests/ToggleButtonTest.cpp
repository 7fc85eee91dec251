// Check boxes, radio groups and option buttons.
#include "umbr/gui/testing/WidgetsTestSupport.h"

#include "umbr/gui/DrawRecorder.h"

using namespace testkit::widgets;
using GUI::Checkbox;
using GUI::MouseEventArgs;
using GUI::OptionButton;
using GUI::RadioButton;

namespace {

class Toggles : public WidgetsTest {
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        images.Make("box", 24, 96, [](int, int) { return 0xFFFFFFFFu; });
    }
    // A press and a release inside, as the GUI server delivers them.
    static void Click(GUI::Widget* w, int button = MouseEventArgs::Left)
    {
        MouseEventArgs a = Mouse(w, button);
        w->OnMouseDown(a);
        w->OnMouseUp(a);
    }
};

} // namespace

TEST_F(Toggles, CheckboxBoxBesideItsText)
{
    aFont* font = MakeFont(10, 12);
    for (bool right : {false, true}) {
        NewServer();
        LoadScript("check.agui",
                   std::string("checkbox Sound\n{\nAreaRect 20 30 200 30\nImage box\nTextHorzAlign left\n") +
                       (right ? "RightAlign 1\n" : "") + "}\n");
        auto* c = Find<Checkbox>("Sound");
        ASSERT_TRUE(c);
        EXPECT_EQ(c->GetWidth(), 200);
        c->SetFont(font);
        c->SetText(u"Sound");
        {
            GUI::DrawRecorder recorder;
            server->Render();
            ASSERT_EQ(recorder.calls.size(), 1u);
            // Box at (x, y + 3), or (x + 176, y + 3), drawn 1:1.
            EXPECT_EQ(recorder.calls[0].x, right ? 196 : 20);
            EXPECT_EQ(recorder.calls[0].y, 33);
            EXPECT_FLOAT_EQ(recorder.calls[0].scale.x, 1.f);
            EXPECT_FLOAT_EQ(recorder.calls[0].scale.y, 1.f);
        }
        // The text area: (x + 24, y, 176, 30) or (x, y, 176, 30); text centred vertically at y + 9.
        RenderFrame();
        const int textX = right ? 20 : 44;
        EXPECT_EQ(Pixel(textX, 39), 0xFFFFFFFFu) << right;
        EXPECT_EQ(Pixel(textX - 1, 39), right ? 0xFF000000u : 0xFFFFFFFFu) << right; // black or the box
        EXPECT_EQ(Pixel(textX + 49, 50), 0xFFFFFFFFu);
        EXPECT_EQ(Pixel(textX + 50, 50), 0xFF000000u);
    }
}

TEST_F(Toggles, CheckedFromTheScriptShowsTheMark)
{
    TakeLog();
    LoadScript("check.agui",
               "checkbox Music\n{\nImage box\nChecked 1\nwidget Music_auto_check\n{\nVisible 0\n}\n}\n"
               "checkbox Voices\n{\nImage box\n}\n");
    auto* music = Find<Checkbox>("Music");
    auto* voices = Find<Checkbox>("Voices");
    EXPECT_TRUE(music->IsChecked());
    ASSERT_TRUE(music->GetCheckWidget());
    EXPECT_TRUE(music->GetCheckWidget()->IsVisible(true));
    EXPECT_EQ(CountLines(TakeLog(), "Checkbox::Initialize - Check widget for checkbox 'Voices' not found"), 1);

    testkit::gui::Trace trace;
    trace.Watch(music, {"CheckChanged", "Click"});
    Click(music);
    EXPECT_FALSE(music->IsChecked());
    EXPECT_FALSE(music->GetCheckWidget()->IsVisible(true));
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"Music:CheckChanged", "Music:Click"}));

    // The same value fires nothing but puts the mark right again.
    music->GetCheckWidget()->SetVisible(true);
    music->SetChecked(false);
    EXPECT_FALSE(music->GetCheckWidget()->IsVisible(true));
    EXPECT_TRUE(trace.Take().empty());

    // A right click does not toggle; a box without a mark still toggles.
    Click(music, MouseEventArgs::Right);
    EXPECT_FALSE(music->IsChecked());
    Click(voices);
    EXPECT_TRUE(voices->IsChecked());

    // The mark destroyed by its owner is forgotten, not touched.
    GUI::Widget* mark = music->GetCheckWidget();
    std::unique_ptr<GUI::Widget> owned = music->ReleaseChild(mark);
    owned.reset();
    EXPECT_EQ(music->GetCheckWidget(), nullptr);
    music->SetChecked(true);
    EXPECT_TRUE(music->IsChecked());
}

TEST_F(Toggles, MultiClickTogglesOnEveryClickButTheTriple)
{
    LoadScript("check.agui", "checkbox Cb\n{\nImage box\nMultiClick 1\nMultiClickTime 0.5\n}\n");
    auto* c = Find<Checkbox>("Cb");
    testkit::gui::Trace trace;
    trace.Watch(c, {"Click", "DoubleClick", "TripleClick"});
    Click(c); // click: checked
    Click(c); // double click: unchecked
    EXPECT_FALSE(c->IsChecked());
    Click(c); // triple click: no toggle
    EXPECT_FALSE(c->IsChecked());
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"Cb:Click", "Cb:DoubleClick", "Cb:TripleClick"}));
}

TEST_F(Toggles, RadioGroupsUncheckTheOthers)
{
    LoadScript("radio.agui", "window W\n{\n"
                             "radiobutton R1\n{\nImage box\nGroupID 1\nChecked 1\n}\n"
                             "radiobutton R2\n{\nImage box\nGroupID 1\n}\n"
                             "radiobutton R3\n{\nImage box\nGroupID 1\n}\n"
                             "radiobutton Free\n{\nImage box\n}\n"
                             "}\n"
                             "window V\n{\nradiobutton Other\n{\nImage box\nGroupID 1\nChecked 1\n}\n}\n");
    auto* r1 = Find<RadioButton>("R1");
    auto* r2 = Find<RadioButton>("R2");
    auto* r3 = Find<RadioButton>("R3");
    auto* free = Find<RadioButton>("Free");
    auto* other = Find<RadioButton>("Other");
    testkit::gui::Trace trace;
    for (auto* r : {r1, r2, r3})
        trace.Watch(r, {"CheckChanged"});

    Click(r2);
    EXPECT_FALSE(r1->IsChecked());
    EXPECT_TRUE(r2->IsChecked());
    EXPECT_TRUE(other->IsChecked()); // another parent
    Click(r2);                       // clicking a checked button changes nothing
    EXPECT_TRUE(r2->IsChecked());
    Click(r3);
    EXPECT_FALSE(r2->IsChecked());
    EXPECT_TRUE(r3->IsChecked());
    // Group 0 belongs to no group.
    Click(free);
    EXPECT_TRUE(free->IsChecked());
    EXPECT_TRUE(r3->IsChecked());
    // A right click does not check.
    Click(r1, MouseEventArgs::Right);
    EXPECT_FALSE(r1->IsChecked());
    // Radio buttons fire no "CheckChanged".
    EXPECT_TRUE(trace.Take().empty());
    EXPECT_TRUE(r1->IsType("Checkbox"));
    EXPECT_STREQ(r1->GetTypeName(), "RadioButton");
}

TEST_F(Toggles, RadioButtonsCheckedTogetherByTheScript)
{
    LoadScript("radio.agui", "window W\n{\n"
                             "radiobutton Ra\n{\nImage box\nGroupID 2\nChecked 1\n}\n"
                             "radiobutton Rb\n{\nImage box\nGroupID 2\nChecked 1\n}\n"
                             "radiobutton Rc\n{\nImage box\nGroupID 2\n}\n"
                             "}\n");
    auto* a = Find<RadioButton>("Ra");
    auto* b = Find<RadioButton>("Rb");
    EXPECT_TRUE(a->IsChecked());
    EXPECT_TRUE(b->IsChecked());
    Click(a);
    EXPECT_TRUE(a->IsChecked() && b->IsChecked());
    Click(Find<RadioButton>("Rc"));
    EXPECT_FALSE(a->IsChecked());
    EXPECT_FALSE(b->IsChecked());
}

TEST_F(Toggles, OptionButtonCycles)
{
    LoadScript("option.agui", "optionbutton Detail\n{\nAreaRect 0 0 200 20\n}\n");
    auto* o = Find<OptionButton>("Detail");
    ASSERT_TRUE(o);
    testkit::gui::Trace trace;
    trace.Watch(o, {"OptionChanged", "Click"});

    // No options: the click is only a click.
    Click(o);
    EXPECT_EQ(o->GetSelected(), -1);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"Detail:Click"}));

    for (const char16_t* t : {u"Low", u"Medium", u"High"})
        o->AddOption(t);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        Click(o);
        shown.push_back(o->GetSelected());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
    // A right button steps back, wrapping to the last; the middle one does nothing more.
    MouseEventArgs right = Mouse(o, MouseEventArgs::Right);
    o->OnClick(right);
    EXPECT_EQ(o->GetSelected(), 2);
    trace.Take();
    MouseEventArgs middle = Mouse(o, MouseEventArgs::Middle);
    o->OnClick(middle);
    EXPECT_EQ(o->GetSelected(), 2);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"Detail:Click"}));

    // One option: the index comes back to itself and the event still fires.
    o->ClearOptions();
    o->AddOption(u"Only");
    Click(o);
    Click(o);
    EXPECT_EQ(o->GetSelected(), 0);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"Detail:Click", "Detail:OptionChanged", "Detail:Click",
                                                      "Detail:OptionChanged"}));
}

TEST_F(Toggles, OptionButtonDrawsLabelLeftAndOptionRight)
{
    aFont* font = MakeFont(10, 12);
    LoadScript("option.agui", "optionbutton Detail\n{\nAreaRect 10 20 200 20\nTextExtent 5 0\n"
                              "TextPushOffset 2 1\nTextHorzAlign right\n"
                              "TextColor ff00ff00 ff00ff00 ff0000ff ff000000\n}\n");
    auto* o = Find<OptionButton>("Detail");
    o->SetFont(font);
    o->SetText(u"Detail");
    o->AddOption(u"Low");
    o->AddOption(u"High");
    RenderFrame();
    // Nothing selected: the label only, at x 15 (horizontal alignment does not apply), y 20 + 4.
    EXPECT_EQ(Pixel(15, 24), 0xFF00FF00u);
    EXPECT_EQ(Pixel(14, 24), 0xFF000000u);
    EXPECT_EQ(Pixel(74, 35), 0xFF00FF00u);
    EXPECT_EQ(Pixel(200, 24), 0xFF000000u);

    o->SetSelected(1);
    o->SetPushed(true);
    RenderFrame();
    // "High" ends 5 before the right edge (210), shifted by the push offset.
    EXPECT_EQ(Pixel(10 + 200 - 5 - 40 + 2, 25), 0xFF0000FFu);
    EXPECT_EQ(Pixel(10 + 200 - 5 + 1, 25), 0xFF0000FFu);
    EXPECT_EQ(Pixel(10 + 200 - 5 + 2, 25), 0xFF000000u);
    EXPECT_EQ(Pixel(17, 25), 0xFF0000FFu);
    EXPECT_EQ(Pixel(16, 25), 0xFF000000u);
}

TEST_F(Toggles, CheckboxHitTestReadsTheBox)
{
    // A 24 x 24 box, opaque only in its left half, drawn at the right edge.
    images.Make("half", 24, 24, [](int x, int) { return x < 12 ? 0xFFFFFFFFu : 0x00FFFFFFu; });
    LoadScript("check.agui", "checkbox Cb\n{\nAreaRect 0 0 200 30\nNormalImage half\nRightAlign 1\n"
                             "TransparentAlpha 128\nForceIntXY 0\n}\n");
    auto* c = Find<Checkbox>("Cb");
    // The box spans x 176..199, y 3..26.
    EXPECT_FALSE(c->IsTransparentAt(180, 10));
    EXPECT_TRUE(c->IsTransparentAt(195, 10));
    EXPECT_TRUE(c->IsTransparentAt(180, 1)); // above the box: no picture there
    EXPECT_TRUE(c->IsTransparentAt(5, 10));  // the text area
    EXPECT_EQ(c->GetDrawFlags(), 0u);
}
