// A press lands on the widget under the pointer at the press, also when the
// pointer came there in the same frame (a scripted or quick move and click).
#include "umbr/gui/testing/GuiTestSupport.h"
#include "umbr/gui/testing/InputFrameSupport.h"

#include "platform/input/Inject.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aInputServer.h"

#include <string>
#include <vector>

using namespace testkit::gui;
using GUI::Widget;
namespace inject = plat::input::inject;

namespace {

class GUIServerClickLands : public WithInputServer<GuiTest> {
protected:
    Trace trace;
};

} // namespace

TEST_F(GUIServerClickLands, ClickLandsOnTheWidgetUnderThePressAfterAMoveInItsFrame)
{
    struct Case {
        const char* what;
        bool fromOther;  // the pointer rested on the other button first
        bool otherGone;  // which was hidden before the press
    };
    const Case cases[] = {
        {"from the other button", true, false},
        {"from a button hidden since (a closed window's)", true, true},
        {"from no widget", false, false},
    };
    int y = 100; // each case's buttons on a row of their own
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string row = std::to_string(y);
        Widget* other = Add(root, "other" + row, aRect(100, y, 50, 20));
        Widget* target = Add(root, "target" + row, aRect(300, y, 50, 20));
        trace.Watch(other, {"MouseDown", "Click"});
        trace.Watch(target, {"MouseDown", "Click"});
        inject::MouseMove(c.fromOther ? 110 : 10, c.fromOther ? y + 10 : 10);
        Frame();
        if (c.otherGone)
            other->SetVisible(false);
        inject::MouseMove(310, y + 10);
        inject::MouseButton(aInputServer::Left, true);
        Frame();
        inject::MouseButton(aInputServer::Left, false);
        Frame();
        EXPECT_EQ(trace.Take(), (std::vector<std::string>{"target" + row + ":MouseDown", "target" + row + ":Click"}));
        y += 40;
    }
}
