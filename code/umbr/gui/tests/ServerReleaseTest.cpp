// A release reaches a widget only after that widget's own press: a page shown
// under a held button, or a hover moved while it is held, gets no release and
// so no click from it.
#include "umbr/gui/testing/GuiTestSupport.h"
#include "umbr/gui/testing/InputFrameSupport.h"

#include "platform/input/Inject.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aInputServer.h"

#include <functional>
#include <string>
#include <vector>

using namespace testkit::gui;
using GUI::Widget;
namespace inject = plat::input::inject;

namespace {

class GUIServerRelease : public WithInputServer<GuiTest> {
protected:
    Trace trace;
};

} // namespace

TEST_F(GUIServerRelease, ReleaseWithoutPressIgnored)
{
    struct Case {
        const char* what;
        // What happens while the button is held on "first"; "second" lies
        // at the same place, under "first" in the draw order.
        std::function<void(GUI::Server&, Widget& first, Widget& second)> whileHeld;
        std::vector<std::string> events; // of both, from the press to the release
    };
    const Case cases[] = {
        {"held still", [](GUI::Server&, Widget&, Widget&) {},
         {"first:MouseDown", "first:MouseUp", "first:Click"}},
        {"the first hidden, the widgets laid out again (a new page)",
         [](GUI::Server& s, Widget& first, Widget&) {
             first.SetVisible(false);
             s.InitializeWidgets();
         },
         {"first:MouseDown"}},
        {"the hover moved to the second (a dialog shown over it)",
         [](GUI::Server& s, Widget& first, Widget& second) {
             first.SetVisible(false);
             s.SetMouseOverWidget(&second);
         },
         {"first:MouseDown"}},
    };
    int y = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Widget* second = Add(root, "second", aRect(100, y, 80, 30));
        Widget* first = Add(root, "first", aRect(100, y, 80, 30));
        for (Widget* w : {first, second})
            trace.Watch(w, {"MouseDown", "MouseUp", "Click"});
        inject::MouseMove(120, y + 10);
        Frame();
        inject::MouseButton(aInputServer::Left, true);
        Frame();
        Frame();
        c.whileHeld(*server, *first, *second);
        Frame();
        inject::MouseButton(aInputServer::Left, false);
        Frame();
        Frame();
        EXPECT_EQ(trace.Take(), c.events);
        // The next click lands whole on what is under the pointer now.
        inject::MouseButton(aInputServer::Left, true);
        Frame();
        inject::MouseButton(aInputServer::Left, false);
        Frame();
        Widget* shown = first->IsVisible(true) ? first : second;
        const std::string name = shown->GetName();
        EXPECT_EQ(trace.Take(), (std::vector<std::string>{name + ":MouseDown", name + ":MouseUp", name + ":Click"}));
        first->SetVisible(false);
        second->SetVisible(false);
        y += 60;
    }
}
