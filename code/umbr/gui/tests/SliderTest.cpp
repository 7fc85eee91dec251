/*
 * Drives a Slider without a server by calling the mouse handlers of its child widgets directly.
 * The slider finds its thumb and step buttons by name when Initialize runs, so the children have
 * to be added first. Position runs from 0 to 1 and maps to a thumb offset along the track, which
 * is the slider's length less the thumb's. The tests go both ways: a position moves the thumb, and
 * a dragged thumb sets the position.
 */
#include "umbr/gui/Slider.h"

#include "InputWidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace inputtest;

namespace {

// Plain widgets serve as parts; their names are the slider's own name plus a fixed ending. The
// slider owns them, so the raw pointers are valid as long as it lives.
struct SliderFixture {
    std::unique_ptr<GUI::Slider> slider = std::make_unique<GUI::Slider>("Volume");
    GUI::Widget* thumb;
    GUI::Widget* inc;
    GUI::Widget* dec;

    SliderFixture()
    {
        slider->SetArea(aRect(0, 0, 120, 20));
        thumb = slider->AddChild(std::make_unique<GUI::Widget>("Volume_auto_thumb"));
        thumb->SetArea(aRect(0, 0, 20, 20)); // track 100
        inc = slider->AddChild(std::make_unique<GUI::Widget>("Volume_auto_incbtn"));
        dec = slider->AddChild(std::make_unique<GUI::Widget>("Volume_auto_decbtn"));
        slider->Initialize();
    }
};

} // namespace

TEST(Slider, SetPositionClampsMovesTheThumbAndAlwaysReports)
{
    SliderFixture f;
    auto moved = Count(*f.slider, "PositionChanged");
    // The offset is cut to whole pixels while the position keeps its value: 0.257 * 100 = 25.7
    // puts the thumb at 25, and GetPosition still gives 0.257.
    struct Case {
        float request, position;
        int32_t thumb;
    } cases[] = {{0.5f, 0.5f, 50}, {0.257f, 0.257f, 25}, {2.f, 1.f, 100}, {-1.f, 0.f, 0}, {0.f, 0.f, 0}};
    int events = 0;
    for (const Case& c : cases) {
        f.slider->SetPosition(c.request);
        EXPECT_FLOAT_EQ(f.slider->GetPosition(), c.position) << c.request;
        EXPECT_EQ(f.thumb->GetArea().x, c.thumb) << c.request;
        EXPECT_EQ(moved->count, ++events) << c.request; // unchanged values report too
    }
}

TEST(Slider, StepButtonsStepByTheStepValueAndStopAtTheEnds)
{
    SliderFixture f;
    f.slider->SetStepValue(0.25f);
    f.slider->SetPosition(0.75f);
    // Counting starts after the initial SetPosition, so the 2 expected below are the two clicks.
    auto moved = Count(*f.slider, "PositionChanged");
    auto click = Mouse(f.inc, 1, 1);
    f.inc->OnClick(click);
    EXPECT_FLOAT_EQ(f.slider->GetPosition(), 1.f);
    f.inc->OnClick(click); // at 1: stays, still reports
    EXPECT_FLOAT_EQ(f.slider->GetPosition(), 1.f);
    EXPECT_EQ(f.thumb->GetArea().x, 100);
    EXPECT_EQ(moved->count, 2);
    f.dec->OnClick(click);
    EXPECT_FLOAT_EQ(f.slider->GetPosition(), 0.75f);
    EXPECT_EQ(f.thumb->GetArea().x, 75);
    // Unlike a scroll bar's, a slider's parts stay clipped by their parent.
    for (GUI::Widget* part : {f.thumb, f.inc, f.dec})
        EXPECT_TRUE(part->IsClipByParent()) << part->GetName();
}

TEST(Slider, DraggingPastTheEndWaitsForThePointerToComeBack)
{
    SliderFixture f;
    auto started = Count(*f.slider, "ThumbTrackStarted");
    auto finished = Count(*f.slider, "ThumbTrackFinished");
    auto down = Mouse(f.thumb, 8, 10);
    f.thumb->OnMouseDown(down);
    EXPECT_EQ(started->count, 1);

    // The pointer is compared with the grab point, 8. Step two would reach 10 + 150 = 160 and is
    // held at 100. At 60 a move to the left is ignored; at 4 the pointer has passed the grab point
    // and the thumb goes to 100 - 20 = 80.
    struct Step {
        int32_t pointer, dx, thumb;
    } steps[] = {
        {18, 10, 10},   // follows
        {100, 150, 100}, // stops at the track length
        {60, -40, 100},  // still right of the grab point: stays
        {4, -20, 80},    // left of the grab point: follows
    };
    for (const Step& s : steps) {
        auto move = Mouse(f.thumb, s.pointer, 10, s.dx);
        f.thumb->OnMouseMove(move);
        EXPECT_EQ(f.thumb->GetArea().x, s.thumb) << s.pointer;
        EXPECT_FLOAT_EQ(f.slider->GetPosition(), float(s.thumb) / 100.f) << s.pointer;
    }
    auto up = Mouse(f.thumb, 4, 10);
    f.thumb->OnMouseUp(up);
    EXPECT_EQ(finished->count, 1);
    // With the button still down this move would have taken the thumb from 80 to 86.
    auto after = Mouse(f.thumb, 10, 10, 6);
    f.thumb->OnMouseMove(after);
    EXPECT_EQ(f.thumb->GetArea().x, 80);
}

TEST(Slider, VerticalSliderMovesAlongY)
{
    GUI::Slider slider("v");
    slider.BeginFillProperties();
    slider.Set("Vertical", "1");
    slider.Set("StepValue", "0.5");
    slider.Set("AreaRect", "0 0 10 60");
    slider.EndFillProperties();
    GUI::Widget* thumb = slider.AddChild(std::make_unique<GUI::Widget>("v_auto_thumb"));
    thumb->SetArea(aRect(3, 0, 10, 10));
    slider.Initialize();
    EXPECT_FLOAT_EQ(slider.GetStepValue(), 0.5f);
    slider.SetPosition(0.5f);
    // The track is 60 - 10 = 50 long, so half of it is 25. The thumb's x of 3 is left alone.
    EXPECT_EQ(thumb->GetArea().y, 25);
    EXPECT_EQ(thumb->GetArea().x, 3);
    EXPECT_STREQ(slider.GetTypeName(), "Slider");
    EXPECT_TRUE(slider.IsType("Slider"));
    EXPECT_FALSE(slider.IsType("Scrollbar"));
}

TEST(Slider, MissingThumbIsLoggedAndNothingMoves)
{
    // The capture has to exist before Initialize, which logs the missing thumb.
    testkit::LogFolder folder;
    const testkit::LogCapture& log = folder.log;
    GUI::Slider slider("bare");
    slider.Initialize();
    EXPECT_TRUE(log.HasLine("Slider::Initialize - Thumb for slider 'bare' not found"));
    // The position is stored even when there is no thumb to show it.
    slider.SetPosition(0.3f);
    EXPECT_FLOAT_EQ(slider.GetPosition(), 0.3f);
}
