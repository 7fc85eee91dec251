/*
 * Drives a scroll bar directly, without a server, and checks how page size, document size and
 * position determine the thumb's length and place. Bar builds the widget tree the scroll bar
 * expects; the tests then set sizes or send mouse events to the thumb and buttons and read the
 * result back through the thumb's area, the position and counted events. The scroll range is the
 * document minus the page, and the thumb travels the bar's length minus its own. Further tests
 * cover documents that fit the page, a missing or destroyed thumb, and properties.
 */
#include "umbr/gui/Scrollbar.h"

#include "InputWidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace inputtest;

namespace {

// A scroll bar with a thumb and, when asked, two step buttons.
struct Bar {
    // Owns the whole tree; the three pointers below only refer to widgets inside it.
    std::unique_ptr<GUI::Scrollbar> bar;
    GUI::Widget* thumb = nullptr;
    // The two step buttons stay null unless the constructor is asked for them.
    GUI::Widget* inc = nullptr;
    GUI::Widget* dec = nullptr;

    // The children have to be in place before Initialize, which looks for the thumb and logs a
    // message when there is none. The thumb's name differs in case from the bar's "sb" and must be
    // found all the same.
    Bar(bool vertical, int32_t length, int32_t thumbLength, bool buttons = false)
    {
        bar = std::make_unique<GUI::Scrollbar>("sb");
        bar->SetVertical(vertical);
        bar->SetArea(vertical ? aRect(0, 0, 16, uint16_t(length)) : aRect(0, 0, uint16_t(length), 16));
        // The thumb may sit below another child.
        auto* holder = bar->AddChild(std::make_unique<GUI::Widget>("holder"));
        thumb = holder->AddChild(std::make_unique<GUI::Widget>("SB_auto_thumb"));
        thumb->SetArea(vertical ? aRect(0, 0, 16, uint16_t(thumbLength)) : aRect(0, 0, uint16_t(thumbLength), 16));
        if (buttons) {
            inc = bar->AddChild(std::make_unique<GUI::Widget>("sb_auto_incbtn"));
            dec = bar->AddChild(std::make_unique<GUI::Widget>("sb_auto_decbtn"));
        }
        bar->Initialize();
    }
    // Position and length are read along the bar's own axis: y and height when vertical, x and
    // width otherwise.
    int32_t ThumbPos() const { return bar->IsVertical() ? thumb->GetArea().y : thumb->GetArea().x; }
    int32_t ThumbLen() const { return bar->IsVertical() ? thumb->GetHeight() : thumb->GetWidth(); }
};

} // namespace

TEST(Scrollbar, ThumbLengthAndPlaceFollowPageAndDocument)
{
    Bar b(true, 200, 10);
    b.bar->SetPageSize(100.f);
    b.bar->SetDocumentSize(400.f);
    EXPECT_EQ(b.ThumbLen(), 50); // 200 / (400 / 100)
    EXPECT_EQ(b.ThumbPos(), 0);
    EXPECT_FALSE(b.thumb->IsClipByParent());

    // Counting starts after the setup, so only events from here on are seen.
    auto moved = Count(*b.bar, "PositionChanged");
    b.bar->SetPosition(150.f);
    EXPECT_FLOAT_EQ(b.bar->GetPosition(), 150.f);
    EXPECT_EQ(b.ThumbPos(), 75); // 150 / 300 of the 150-pixel track
    EXPECT_EQ(moved->count, 1);

    // A longer document keeps the position and shows it with the shorter thumb.
    b.bar->SetDocumentSize(800.f);
    EXPECT_EQ(b.ThumbLen(), 25);
    // Track 200 - 25 = 175, range 800 - 100 = 700: 150 / 700 of the track is 37.5, cut to 37.
    EXPECT_EQ(b.ThumbPos(), int32_t(175 * 150.f / 700.f));
    EXPECT_EQ(moved->count, 1);
}

TEST(Scrollbar, PositionIsClampedAndAnUnchangedOneIsQuiet)
{
    Bar b(false, 100, 20);
    b.bar->SetPageSize(100.f);
    b.bar->SetDocumentSize(300.f);
    auto moved = Count(*b.bar, "PositionChanged");
    // The cases run on one bar and each starts where the previous one ended. The range is 300 -
    // 100 = 200, so 900 is cut to 200, and the following request for 200 changes nothing and sends
    // no event.
    struct Case {
        float request, expected;
        int events;
    } cases[] = {{50.f, 50.f, 1}, {50.f, 50.f, 0}, {-5.f, 0.f, 1}, {900.f, 200.f, 1}, {200.f, 200.f, 0}};
    for (const Case& c : cases) {
        const int before = moved->count;
        b.bar->SetPosition(c.request);
        EXPECT_FLOAT_EQ(b.bar->GetPosition(), c.expected) << c.request;
        EXPECT_EQ(moved->count - before, c.events) << c.request;
    }
    // At the greatest position the thumb touches the far end of the bar.
    EXPECT_EQ(b.ThumbPos(), b.bar->GetWidth() - b.ThumbLen());

    // A document shorter than the page: any request of 0 or more gives the
    // negative difference, which owners read as 0.
    b.bar->SetDocumentSize(40.f);
    b.bar->SetPosition(10.f);
    EXPECT_FLOAT_EQ(b.bar->GetPosition(), -60.f);
    EXPECT_EQ(b.ThumbPos(), 0);
}

TEST(Scrollbar, ADocumentThatFitsHidesBarOrThumbAsConfigured)
{
    // The document (100) is shorter than the page (200). With auto-hide the bar disappears and its
    // parts stay as they were. Otherwise stretch decides: the thumb fills all 200 pixels, or it is
    // hidden and the buttons are disabled.
    struct Case {
        bool autoHide, stretch;
        bool barVisible, thumbVisible, buttonsEnabled;
        int32_t thumbLength;
    } cases[] = {
        {true, true, false, true, true, 30},
        {false, true, true, true, true, 200},
        {false, false, true, false, false, 30},
    };
    for (const Case& c : cases) {
        Bar b(true, 200, 30, true);
        b.bar->SetAutoHide(c.autoHide);
        b.bar->SetStretch(c.stretch);
        b.bar->SetPageSize(200.f);
        b.bar->SetDocumentSize(100.f);
        EXPECT_EQ(b.bar->IsVisible(true), c.barVisible) << c.autoHide << c.stretch;
        // In the first case the thumb counts as visible inside a hidden bar, so this asks for the
        // widget's own state, not its parent's.
        EXPECT_EQ(b.thumb->IsVisible(true), c.thumbVisible) << c.autoHide << c.stretch;
        EXPECT_EQ(b.inc->IsEnabled(true), c.buttonsEnabled);
        EXPECT_EQ(b.dec->IsEnabled(true), c.buttonsEnabled);
        EXPECT_EQ(b.ThumbLen(), c.thumbLength);

        // Once the document outgrows the page the bar and all its parts are back.
        b.bar->SetDocumentSize(400.f);
        EXPECT_TRUE(b.bar->IsVisible(true));
        EXPECT_TRUE(b.thumb->IsVisible(true));
        EXPECT_TRUE(b.inc->IsEnabled(true));
        EXPECT_TRUE(b.dec->IsEnabled(true));
        // Stretched, the thumb is 200 / (400 / 200) = 100 long; unstretched, it keeps the 30 it
        // was built with.
        EXPECT_EQ(b.ThumbLen(), c.stretch ? 100 : 30);
    }
}

TEST(Scrollbar, DraggingTheThumbScrollsAndStopsAtTheEnds)
{
    Bar b(false, 100, 20); // track 80
    b.bar->SetPageSize(100.f);
    b.bar->SetDocumentSize(200.f); // range 100; the thumb is 50 long, track 50
    // The steps below are worked out for this length, so a different one ends the test here.
    ASSERT_EQ(b.ThumbLen(), 50);
    auto started = Count(*b.bar, "ThumbTrackStarted");
    auto finished = Count(*b.bar, "ThumbTrackFinished");
    auto moved = Count(*b.bar, "PositionChanged");

    // Moves before a press do nothing.
    auto early = Mouse(b.thumb, 10, 5, 5);
    b.thumb->OnMouseMove(early);
    EXPECT_EQ(moved->count, 0);

    // The thumb is grabbed 10 pixels from its left edge; the steps below compare the pointer with
    // this point.
    auto down = Mouse(b.thumb, 10, 5);
    b.thumb->OnMouseDown(down);
    EXPECT_TRUE(b.bar->IsDragging());
    EXPECT_EQ(started->count, 1);

    // Each step starts from the thumb's last place, and the position is thumb / 50 * 100. Step
    // one: 0 + 5 = 5, position 10. Step two: 5 + 60 is cut to 50. Step five: the pointer at 5 is
    // left of the grab point 10, so 50 - 25 = 25, position 50.
    struct Step {
        int32_t pointerX, dx;
        int32_t thumb;
        float position;
    } steps[] = {
        {15, 5, 5, 10.f},      // follows (pointer coordinates are inside the thumb)
        {40, 60, 50, 100.f},   // stops at the end of the track
        {50, 10, 50, 100.f},   // at the end: more motion is ignored
        {30, -20, 50, 100.f},  // back, but still right of the grab point: ignored
        {5, -25, 25, 50.f},    // left of the grab point again: follows
        {0, -200, 0, 0.f},     // stops at the start
    };
    for (const Step& s : steps) {
        auto move = Mouse(b.thumb, s.pointerX, 5, s.dx);
        b.thumb->OnMouseMove(move);
        EXPECT_EQ(b.ThumbPos(), s.thumb) << s.pointerX << " " << s.dx;
        EXPECT_FLOAT_EQ(b.bar->GetPosition(), s.position) << s.pointerX << " " << s.dx;
    }

    auto right = Mouse(b.thumb, 10, 5, 0, 0, GUI::MouseEventArgs::Right);
    b.thumb->OnMouseUp(right);
    EXPECT_TRUE(b.bar->IsDragging()); // only the left button ends a drag
    auto up = Mouse(b.thumb, 10, 5);
    b.thumb->OnMouseUp(up);
    EXPECT_FALSE(b.bar->IsDragging());
    EXPECT_EQ(finished->count, 1);
}

TEST(Scrollbar, StepButtonsChangeNothing)
{
    Bar b(true, 200, 20, true);
    // With a step of 10, a button that scrolled would leave the position at 10 or 30 instead of
    // 20.
    b.bar->SetStepValue(10.f);
    b.bar->SetPageSize(100.f);
    b.bar->SetDocumentSize(400.f);
    b.bar->SetPosition(20.f);
    auto moved = Count(*b.bar, "PositionChanged");
    auto click = Mouse(b.inc, 1, 1);
    b.inc->OnClick(click);
    b.dec->OnClick(click);
    EXPECT_FLOAT_EQ(b.bar->GetPosition(), 20.f);
    EXPECT_EQ(moved->count, 0);
    EXPECT_FALSE(b.inc->IsClipByParent());
}

TEST(Scrollbar, WithoutThumbTheMessageIsLoggedAndThePositionStillWorks)
{
    // The log capture has to exist before Initialize writes its message.
    testkit::LogFolder folder;
    const testkit::LogCapture& log = folder.log;
    GUI::Scrollbar bar("lonely");
    bar.Initialize();
    EXPECT_TRUE(log.HasLine("Scrollbar::Initialize - Thumb for scrollbar 'lonely' not found"));
    bar.SetPageSize(10.f);
    bar.SetDocumentSize(50.f);
    // Within the range 50 - 10 = 40, so it is kept uncut even with no thumb to show it.
    bar.SetPosition(30.f);
    EXPECT_FLOAT_EQ(bar.GetPosition(), 30.f);
}

TEST(Scrollbar, PropertiesAndTypeNames)
{
    GUI::Scrollbar bar("p");
    bar.BeginFillProperties();
    // Property names are accepted in another case; type names, checked below, are not.
    bar.Set("vertical", "1");
    bar.Set("StepValue", "2.5");
    bar.Set("Stretch", "0");
    bar.Set("AutoHide", "1");
    bar.EndFillProperties();
    EXPECT_TRUE(bar.IsVertical());
    EXPECT_FLOAT_EQ(bar.GetStepValue(), 2.5f);
    EXPECT_FALSE(bar.IsStretch());
    EXPECT_TRUE(bar.IsAutoHide());
    EXPECT_STREQ(bar.GetTypeName(), "Scrollbar");
    EXPECT_TRUE(bar.IsType("Scrollbar"));
    EXPECT_FALSE(bar.IsType("scrollbar"));
    EXPECT_FALSE(bar.CanFocus());
}

TEST(Scrollbar, AThumbDestroyedElsewhereIsForgotten)
{
    Bar b(true, 200, 20);
    // The thumb is gone after this, so b.thumb, ThumbPos and ThumbLen must not be used in the rest
    // of the test.
    b.thumb->GetParent()->RemoveAllChildren();
    EXPECT_EQ(b.bar->GetThumb(), nullptr);
    b.bar->SetPageSize(100.f);
    b.bar->SetDocumentSize(400.f);
    b.bar->SetPosition(50.f);
    EXPECT_FLOAT_EQ(b.bar->GetPosition(), 50.f);
}
