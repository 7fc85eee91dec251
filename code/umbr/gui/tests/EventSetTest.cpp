/*
 * Launches named events at small subscribers that count or act, then reads the counts, the
 * connection records and the log. The first tests use a bare EventSet and cover name matching, a
 * repeated subscriber, the binders and unknown names. The later ones unsubscribe handlers, or take
 * down the widget itself, from inside a handler while the event is still being launched. State
 * sits in each test's locals, apart from one global counter for the free function.
 */
#include "umbr/gui/testing/GuiTestSupport.h"

#include "umbr/gui/EventSet.h"
#include "umbr/gui/Widget.h"

using namespace testkit::gui;
using GUI::EventArgs;

namespace {

// The answer is fixed per instance because it decides whether the launch marks its arguments as
// handled.
struct Counter : GUI::SubscriberInterface {
    explicit Counter(bool answer_) : answer(answer_) {}
    bool operator()(const EventArgs&) const override
    {
        ++calls;
        return answer;
    }
    bool answer;
    // Mutable because the call operator is const in the interface.
    mutable int calls = 0;
};

// Runs a function when called.
struct Action : GUI::SubscriberInterface {
    explicit Action(std::function<void()> f) : action(std::move(f)) {}
    bool operator()(const EventArgs&) const override
    {
        action();
        return true;
    }
    std::function<void()> action;
};

class GUIEventSet : public GuiTest {};

// Outlives a single test, so a test that reads it sets it to zero first.
int g_freeCalls = 0;
bool FreeHandler(const EventArgs&)
{
    ++g_freeCalls;
    return false;
}

struct Listener {
    int calls = 0;
    bool OnEvent(const EventArgs&)
    {
        ++calls;
        return true;
    }
};

} // namespace

TEST_F(GUIEventSet, NamesMatchInAnyCaseAndEveryHandlerRuns)
{
    GUI::EventSet set;
    set.AddEvent("MouseDown");
    auto yes = std::make_shared<Counter>(true);
    auto no = std::make_shared<Counter>(false);
    set.SubscribeEvent("mousedown", yes);
    set.SubscribeEvent("MOUSEDOWN", no);

    EventArgs args;
    set.LaunchEvent("MouseDown", args);
    EXPECT_TRUE(args.handled);
    EXPECT_EQ(yes->calls, 1);
    EXPECT_EQ(no->calls, 1);

    // Fresh arguments are needed: handled is already true in the first ones and would hide what
    // the second launch did.
    EventArgs quiet;
    // The subscriber is found by its address, so only yes goes and no stays to be called a second
    // time.
    set.GetEvent("mouseDOWN")->Unsubscribe(yes.get());
    set.LaunchEvent("mousedown", quiet);
    EXPECT_FALSE(quiet.handled);
    EXPECT_EQ(yes->calls, 1);
    EXPECT_EQ(no->calls, 2);
}

TEST_F(GUIEventSet, SameSubscriberTwiceKeepsOneEntry)
{
    GUI::EventSet set;
    set.AddEvent("Click");
    auto counter = std::make_shared<Counter>(false);
    GUI::EventConnectionPtr first = set.SubscribeEvent("Click", counter);
    GUI::EventConnectionPtr second = set.SubscribeEvent("Click", counter);
    EXPECT_EQ(set.GetEvent("Click")->GetSubscriberCount(), 1u);
    EXPECT_FALSE(first->IsConnected()); // replaced
    EXPECT_TRUE(second->IsConnected());

    EventArgs args;
    set.LaunchEvent("Click", args);
    // Would be 2 if the replaced entry were still called.
    EXPECT_EQ(counter->calls, 1);
    second->Disconnect();
    EXPECT_EQ(set.GetEvent("Click")->GetSubscriberCount(), 0u);
    EXPECT_FALSE(second->IsConnected());
    second->Disconnect(); // nothing left to do
}

TEST_F(GUIEventSet, FreeAndMemberBinders)
{
    GUI::EventSet set;
    set.AddEvent("Click");
    Listener listener;
    g_freeCalls = 0;
    set.SubscribeEvent("Click", &FreeHandler);
    // The listener is bound by a plain pointer, so it has to stay alive until the last launch.
    set.SubscribeEvent("Click", &Listener::OnEvent, &listener);
    EventArgs args;
    set.LaunchEvent("Click", args);
    EXPECT_EQ(g_freeCalls, 1);
    EXPECT_EQ(listener.calls, 1);
    // FreeHandler answers false, so the true comes from OnEvent: one handler is enough.
    EXPECT_TRUE(args.handled);
}

TEST_F(GUIEventSet, UnknownAndDuplicateNamesAreLogged)
{
    GUI::EventSet set;
    set.AddEvent("Click");
    // Differs from the first name only in case, so it counts as a duplicate and leaves the first
    // log line checked below.
    set.AddEvent("click");
    auto counter = std::make_shared<Counter>(true);
    GUI::EventConnectionPtr placeholder = set.SubscribeEvent("Klick", counter);
    // Asserted rather than expected, because the following lines dereference the pointer.
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->event, nullptr);
    ASSERT_TRUE(placeholder->subscriber);
    EXPECT_NE(placeholder->subscriber, counter); // the handler given is not kept
    EXPECT_FALSE((*placeholder->subscriber)(EventArgs()));
    // The record has no event to leave, and the call still has to return normally.
    placeholder->Disconnect();

    EventArgs args;
    set.LaunchEvent("Klick", args);
    EXPECT_FALSE(args.handled);
    EXPECT_EQ(counter->calls, 0);
    // Compares the whole log in order, so one extra or missing message fails the test.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"EventSet::AddEvent - event click already exists",
                                                   "EventSet::SubscribeEvent - event Klick not found",
                                                   "EventSet::LaunchEvent - event 'Klick' not found"}));
}

TEST_F(GUIEventSet, HandlerUnsubscribingOthersDuringFiring)
{
    GUI::EventSet set;
    set.AddEvent("Click");
    // Two counters and a handler that unsubscribes both: whichever order the
    // addresses give, a counter removed before its turn is not called.
    auto a = std::make_shared<Counter>(false);
    auto b = std::make_shared<Counter>(false);
    GUI::EventConnectionPtr ca = set.SubscribeEvent("Click", a);
    GUI::EventConnectionPtr cb = set.SubscribeEvent("Click", b);
    std::shared_ptr<Action> remover;
    // Captures by reference because remover is still empty while the lambda is being built; a copy
    // would hold null. A copy taken later would instead make the action own itself, and the expiry
    // check at the end would fail.
    remover = std::make_shared<Action>([&] {
        ca->Disconnect();
        cb->Disconnect();
        // The action is still running here; the test's own shared pointer keeps it alive after the
        // event drops its share.
        set.GetEvent("Click")->Unsubscribe(remover.get()); // itself too
    });
    set.SubscribeEvent("Click", remover);
    std::weak_ptr<Action> watch = remover;

    EventArgs args;
    set.LaunchEvent("Click", args);
    EXPECT_EQ(set.GetEvent("Click")->GetSubscriberCount(), 0u);
    // The sum depends on the calling order: 0 if the remover runs first, 1 for a, remover, b, and
    // 2 if it runs last.
    EXPECT_LE(a->calls + b->calls, 2);
    const int before = a->calls + b->calls;
    set.LaunchEvent("Click", args);
    EXPECT_EQ(a->calls + b->calls, before);
    remover.reset();
    EXPECT_TRUE(watch.expired()); // the event let go of its share
}

TEST_F(GUIEventSet, HandlerDestroyingTheFiringWidget)
{
    auto parent = std::make_unique<GUI::Widget>("parent");
    // The parent owns the button; this plain pointer is good only as long as the tree lives.
    GUI::Widget* button = parent->AddChild(std::make_unique<GUI::Widget>("button"));
    std::vector<GUI::EventConnectionPtr> kept;
    // Several handlers; the first one called destroys the whole tree, so no
    // other is called after it.
    int ran = 0;
    for (int i = 0; i < 4; ++i)
        kept.push_back(button->SubscribeEvent("Click", std::make_shared<Action>([&] {
            ++ran;
            // Destroys button while its OnClick is still on the stack, so OnClick must not touch
            // the widget after the handler returns.
            parent.reset();
        })));

    GUI::MouseEventArgs args(button);
    button->OnClick(args);
    EXPECT_EQ(parent, nullptr);
    // Would reach 4 if the launch went on through the remaining handlers.
    EXPECT_EQ(ran, 1);
    for (const auto& c : kept)
        EXPECT_FALSE(c->IsConnected()); // the events are gone, the records say so
}

TEST_F(GUIEventSet, HandlerDestroyingTheWidgetStopsItsPressHandling)
{
    auto parent = std::make_unique<GUI::Widget>("parent");
    GUI::Widget* button = parent->AddChild(std::make_unique<GUI::Widget>("button"));
    button->SetArea(aRect(0, 0, 10, 10));
    button->SetMultiClick(true);
    auto clicks = std::make_shared<Counter>(false);
    button->SubscribeEvent("Click", clicks);
    // Takes the button out of its parent in the middle of OnMouseUp, which must then stop before
    // it launches Click.
    button->SubscribeEvent("MouseUp", std::make_shared<Action>([&] { parent->ReleaseChild(button); }));
    GUI::MouseEventArgs down(button);
    button->OnMouseDown(down);
    GUI::MouseEventArgs up(button);
    // From here on button is not used again; the checks read only the counter and the parent.
    button->OnMouseUp(up);
    EXPECT_EQ(clicks->calls, 0);
    EXPECT_TRUE(parent->GetChildren().empty());
}
