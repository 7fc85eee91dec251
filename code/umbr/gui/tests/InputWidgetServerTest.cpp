// The input widgets under the GUI server's real dispatch: injected events, a
// pinned clock and fixed frame times.
#include "umbr/gui/Editbox.h"
#include "umbr/gui/Scrollbar.h"
#include "umbr/gui/Spinner.h"

#include "InputFrameSupport.h"
#include "InputWidgetTestSupport.h"
#include "platform/core/Clock.h"
#include "platform/input/Inject.h"
#include "platform/input/Input.h"
#include "umbr/kernel/aInputServer.h"

#include <gtest/gtest.h>

using namespace inputtest;
namespace inject = plat::input::inject;

namespace {

class InputWidgetServer : public guitest::WithInputServer<::testing::Test> {
protected:
    testkit::LogFolder folder;
    const testkit::LogCapture& log = folder.log;
    std::unique_ptr<aFont> font = MakeFont(10);

    void KeyDown(uint8_t key) { inject::KeyDown(key), Frame(); }
    void KeyUp(uint8_t key) { inject::KeyUp(key), Frame(); }
    void Tap(uint8_t key) { KeyDown(key), KeyUp(key); }
    void Click(int x, int y)
    {
        inject::MouseMove(x, y);
        Frame();
        inject::MouseButton(0, true);
        Frame();
        inject::MouseButton(0, false);
        Frame();
    }
};

} // namespace

TEST_F(InputWidgetServer, TypingIntoAClickedEditbox)
{
    auto* box = Add<GUI::Editbox>(root, "name", aRect(100, 100, 200, 24));
    box->SetFont(font.get());
    box->SetText(u"x");
    Click(110, 110);
    ASSERT_EQ(server->GetFocused(), box);
    EXPECT_EQ(box->GetCaret(), 1u); // the focus puts the caret at the end

    KeyDown(0x2A); // left shift
    Tap(0x23);     // H
    KeyUp(0x2A);
    Tap(0x17); // i
    EXPECT_EQ(box->GetText(), u"xHi");

    // Backspace held: once at the press, again after the delay, then at the rate.
    KeyDown(K_Backspace);
    EXPECT_EQ(box->GetText(), u"xH");
    Frame(0.2f);
    EXPECT_EQ(box->GetText(), u"xH");
    Frame(0.1f);
    EXPECT_EQ(box->GetText(), u"x");
    Frame(0.05f);
    EXPECT_EQ(box->GetText(), u"");
    KeyUp(K_Backspace);

    // Clicking a widget that takes no focus leaves it with the box.
    Add(root, "picture", aRect(400, 100, 50, 50));
    Click(410, 110);
    EXPECT_EQ(server->GetFocused(), box);
}

TEST_F(InputWidgetServer, HoldingASpinnerButtonKeepsStepping)
{
    auto* spinner = Add<GUI::Spinner>(root, "count", aRect(100, 100, 100, 20));
    GUI::Widget* field = Add<GUI::Editbox>(spinner, "count_auto_editbox", aRect(0, 0, 80, 20));
    Add(spinner, "count_auto_incbtn", aRect(80, 0, 20, 10));
    Add(spinner, "count_auto_decbtn", aRect(80, 10, 20, 10));
    server->InitializeWidgets();
    field->SetText(u"5");

    inject::MouseMove(185, 105);
    Frame();
    inject::MouseButton(0, true);
    Frame();
    EXPECT_EQ(field->GetText(), u"6");
    Frame(0.3f); // the repeat delay
    EXPECT_EQ(field->GetText(), u"7");
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_EQ(field->GetText(), u"9");
    inject::MouseButton(0, false);
    Frame();
    Frame(0.3f);
    EXPECT_EQ(field->GetText(), u"9");
}

TEST_F(InputWidgetServer, DraggingAScrollbarThumbWithTheMouse)
{
    auto* bar = Add<GUI::Scrollbar>(root, "sb", aRect(300, 100, 16, 200));
    GUI::Widget* thumb = Add(bar, "sb_auto_thumb", aRect(0, 0, 16, 20));
    bar->SetVertical(true);
    server->InitializeWidgets();
    bar->SetPageSize(100.f);
    bar->SetDocumentSize(400.f); // thumb 50, track 150, range 300
    auto moved = Count(*bar, "PositionChanged");

    inject::MouseMove(308, 110);
    Frame();
    inject::MouseButton(0, true);
    Frame();
    EXPECT_TRUE(bar->IsDragging());
    inject::MouseMove(308, 140); // 30 pixels down
    Frame();
    EXPECT_EQ(thumb->GetArea().y, 30);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 60.f);
    inject::MouseMove(340, 400); // off the bar: the thumb still follows, up to the end
    Frame();
    EXPECT_EQ(thumb->GetArea().y, 150);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 300.f);
    inject::MouseButton(0, false);
    Frame();
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(moved->count, 2);
}
