/*
 * Exercises the base widget on its own: ownership in the tree, draw order, state inherited from
 * ancestors, hit tests, hotkeys, click counting, properties and text. The tests mostly build a
 * small tree under a root on the stack, call the widget directly and compare its state afterwards.
 * Trace records fired events as "name:event" and TakeLog returns the logged lines; taking either
 * one empties it, so each check sees only what happened since the last. Script properties are set
 * between BeginFillProperties and EndFillProperties, and time passes by handing seconds to Update.
 */
#include "GuiTestSupport.h"

#include "umbr/gui/Parsers.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aLocaleServer.h"

using namespace guitest;
using GUI::Widget;

namespace {

// Counts its destructions.
class Counted : public Widget {
public:
    // The counter is held by reference and written in the destructor, so it must be declared
    // before the widgets that use it and outlive them.
    Counted(const std::string& name, int& deaths) : Widget(name), m_deaths(deaths) {}
    ~Counted() override { ++m_deaths; }

private:
    int& m_deaths;
};

class GUIWidget : public GuiTest {
protected:
    // A child of the parent with its area.
    static Widget* Child(Widget* parent, const std::string& name, aRect area)
    {
        // The parent takes ownership through the unique_ptr; the raw pointer returned stays valid
        // only while the widget lives in the tree.
        Widget* w = parent->AddChild(std::make_unique<Widget>(name));
        w->SetArea(area);
        return w;
    }
    static std::vector<std::string> Names(const std::vector<Widget*>& widgets)
    {
        std::vector<std::string> out;
        for (const Widget* w : widgets)
            out.push_back(w->GetName());
        return out;
    }
};

} // namespace

TEST_F(GUIWidget, ChildrenDieWithTheirParentOnce)
{
    int deaths = 0;
    auto root = std::make_unique<Counted>("root", deaths);
    Widget* a = root->AddChild(std::make_unique<Counted>("a", deaths));
    a->AddChild(std::make_unique<Counted>("a1", deaths));
    Widget* b = root->AddChild(std::make_unique<Counted>("b", deaths));
    Counted outside("outside", deaths); // attached without ownership
    // The raw pointer overload attaches without taking ownership, so the stack object must not be
    // deleted by b.
    b->AddChild(&outside);

    // Moving an owned child takes its ownership along.
    a->SetParent(b);
    EXPECT_EQ(a->GetParent(), b);
    EXPECT_EQ(Names(root->GetChildren()), (std::vector<std::string>{"b"}));
    // SetParent appends at the end of the new parent's list, hence "a" after "outside", which was
    // attached earlier.
    EXPECT_EQ(Names(b->GetChildren()), (std::vector<std::string>{"outside", "a"}));

    // A released child is the caller's.
    std::unique_ptr<Widget> released = b->ReleaseChild(a);
    ASSERT_TRUE(released);
    EXPECT_EQ(released->GetParent(), nullptr);
    EXPECT_FALSE(b->ReleaseChild(&outside)); // not owned: detached only
    EXPECT_EQ(outside.GetParent(), nullptr);
    b->AddChild(&outside);
    released.reset();
    // a1 stayed a child of a through the move and the release, so deleting a takes it along.
    EXPECT_EQ(deaths, 2); // a and a1

    root.reset();
    // Two earlier deaths plus root and b make 4; a fifth would mean that the stack object had been
    // deleted too.
    EXPECT_EQ(deaths, 4); // root and b, not the unowned one
    // The dying parent clears the pointer in the child it does not own. Otherwise the destructor
    // of outside, run at the end of the test, would find a parent that is gone.
    EXPECT_EQ(outside.GetParent(), nullptr);
}

TEST_F(GUIWidget, AWidgetOrItsAncestorIsNeverItsChild)
{
    Widget root("root");
    Widget* a = root.AddChild(std::make_unique<Widget>("a"));
    Widget* b = a->AddChild(std::make_unique<Widget>("b"));
    struct Case {
        Widget* child;
        const char* line;
    };
    // The tree is root > a > b, and b is offered itself, its parent and its grandparent, so the
    // check has to walk the whole chain upwards.
    const Case cases[] = {
        {b, "Widget::AddChild - widget 'b' not added to 'b': it is that widget or one of its ancestors"},
        {a, "Widget::AddChild - widget 'a' not added to 'b': it is that widget or one of its ancestors"},
        {&root, "Widget::AddChild - widget 'root' not added to 'b': it is that widget or one of its ancestors"},
    };
    for (const Case& c : cases) {
        b->AddChild(c.child);
        EXPECT_EQ(TakeLog(), std::vector<std::string>{c.line});
    }
    // SetParent has to refuse the same cycle, with one log line, and must do so before detaching
    // a: the checks below find it still under root.
    a->SetParent(b);
    EXPECT_EQ(TakeLog().size(), 1u);
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(a->GetParent(), &root);
    EXPECT_EQ(Names(a->GetChildren()), std::vector<std::string>{"b"});
    EXPECT_TRUE(b->GetChildren().empty());
    EXPECT_EQ(root.FindChild("missing", true), nullptr); // no cycle to recurse through
}

TEST_F(GUIWidget, DestroyingAnAttachedChildDetachesIt)
{
    Widget root("root");
    {
        Widget temporary("temporary");
        root.AddChild(&temporary);
        EXPECT_EQ(root.GetChildren().size(), 1u);
    }
    // The destructor has to take the widget out of both the child list and the draw order. An
    // entry left in either would dangle, since the parent lives on.
    EXPECT_TRUE(root.GetChildren().empty());
    EXPECT_TRUE(root.GetDrawOrder().empty());
}

TEST_F(GUIWidget, FindChildDepthFirstWithoutCase)
{
    Widget root("root");
    Widget* a = Child(&root, "a", aRect(0, 0, 1, 1));
    Widget* inner = Child(a, "Target", aRect(0, 0, 1, 1));
    Widget* b = Child(&root, "b", aRect(0, 0, 1, 1));
    Widget* direct = Child(b, "TARGET", aRect(0, 0, 1, 1));
    // Both "Target" and "TARGET" match; the one under a wins because the subtree of the first
    // child is searched before b is reached.
    EXPECT_EQ(root.FindChild("target", true), inner);
    // Without recursion only direct children are compared, and both matches are grandchildren of
    // root.
    EXPECT_EQ(root.FindChild("target", false), nullptr);
    EXPECT_EQ(b->FindChild("target", false), direct);
    EXPECT_EQ(root.FindChild("B", false), b);
}

TEST_F(GUIWidget, AlignmentAndScreenPosition)
{
    Widget root("root");
    root.SetArea(aRect(10, 20, 640, 480));
    Widget* parent = Child(&root, "parent", aRect(50, 60, 300, 200));
    struct Case {
        const char* h;
        const char* v;
        // The parent's corner is at (10 + 50, 20 + 60) and its size is 300 x 200. Centred offsets
        // count from its middle to the widget's own left and top edge: x is 60 + 150 - 50 = 160,
        // and the widget's width of 10 plays no part. For right and bottom they count from the far
        // edge: 60 + 300 - 100 = 260.
        int x, y, absX, absY;
    } cases[] = {
        {"center", "Center", -50, -10, 10 + 50 + 100, 20 + 60 + 90},
        {"RIGHT", "bottom", -100, -20, 10 + 50 + 200, 20 + 60 + 180},
        {"left", "top", 5, 6, 10 + 50 + 5, 20 + 60 + 6},
        {"middle", "up", 5, 6, 10 + 50 + 5, 20 + 60 + 6}, // unknown keywords: left and top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        Widget* w = parent->AddChild(std::make_unique<Widget>("w"));
        w->BeginFillProperties();
        w->Set("HorizontalAlign", c.h);
        w->Set("VerticalAlign", c.v);
        w->Set("AreaRect", std::to_string(c.x) + " " + std::to_string(c.y) + " 10 10");
        w->EndFillProperties();
        EXPECT_EQ(w->GetAbsoluteX(), c.absX);
        EXPECT_EQ(w->GetAbsoluteY(), c.absY);
        EXPECT_EQ(w->GetRect(), aRect(c.absX, c.absY, 10, 10));
        // The returned unique_ptr is dropped, which destroys the widget at once, so the next case
        // starts with an empty parent.
        parent->ReleaseChild(w);
    }
}

TEST_F(GUIWidget, DrawOrderKeepsAlwaysOnTopAbove)
{
    Widget root("root");
    Widget* a = Child(&root, "a", {});
    auto top = std::make_unique<Widget>("top");
    top->SetAlwaysOnTop(true);
    root.AddChild(std::move(top));
    Widget* b = Child(&root, "b", {});
    // b was added after top but is placed below it: ordinary widgets are inserted under the ones
    // always on top.
    EXPECT_EQ(Names(root.GetDrawOrder()), (std::vector<std::string>{"a", "b", "top"}));
    a->BringToFront();
    EXPECT_EQ(Names(root.GetDrawOrder()), (std::vector<std::string>{"b", "a", "top"}));
    root.FindChild("top", false)->SendToBack();
    // SendToBack moves a widget only within its own group, so top stays above the ordinary
    // widgets.
    EXPECT_EQ(Names(root.GetDrawOrder()), (std::vector<std::string>{"b", "a", "top"}));
    b->SendToBack();
    a->SendToBack();
    EXPECT_EQ(Names(root.GetDrawOrder()), (std::vector<std::string>{"a", "b", "top"}));
    // Reordering touches the draw order alone; the child list keeps the order in which the
    // children were added.
    EXPECT_EQ(Names(root.GetChildren()), (std::vector<std::string>{"a", "top", "b"}));
}

TEST_F(GUIWidget, VisibilityEnablingAlphaAndFontSizeFollowAncestors)
{
    Widget root("root");
    Widget* parent = Child(&root, "parent", aRect(0, 0, 10, 10));
    Widget* child = Child(parent, "child", aRect(0, 0, 10, 10));
    Trace trace;
    trace.Watch(parent, {"Hide", "Show", "Enabled", "Disabled"});

    parent->SetVisible(false);
    parent->SetVisible(false); // no change, no event
    // With false the answer includes the ancestors, with true it is the widget's own flag. Hiding
    // the parent therefore leaves the child's flag as it was, and showing the parent again needs
    // no repair below it.
    EXPECT_FALSE(child->IsVisible(false));
    EXPECT_TRUE(child->IsVisible(true));
    parent->SetEnabled(false);
    EXPECT_FALSE(child->IsEnabled(false));
    EXPECT_TRUE(child->IsEnabled(true));
    parent->SetVisible(true);
    parent->SetEnabled(true);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"parent:Hide", "parent:Disabled", "parent:Show",
                                                      "parent:Enabled"}));

    parent->SetAlpha(0.5f);
    child->SetAlpha(0.5f);
    // Alpha multiplies down the tree: 0.5 * 0.5 = 0.25. Once inheritance is switched off, the
    // widget's own 0.5 counts alone.
    EXPECT_FLOAT_EQ(child->GetAlpha(false), 0.25f);
    EXPECT_FLOAT_EQ(child->GetAlpha(true), 0.5f);
    child->SetInheritsAlpha(false);
    EXPECT_FLOAT_EQ(child->GetAlpha(false), 0.5f);

    root.SetFontSize(1.5f);
    parent->SetFontSize(0.f);
    child->SetFontSize(0.f);
    // A font size of 0 means "take the parent's": child and parent are both 0, so the search
    // climbs to the 1.5 of root.
    EXPECT_FLOAT_EQ(child->GetFontSize(false), 1.5f);
    EXPECT_FLOAT_EQ(child->GetFontSize(true), 0.f);
}

TEST_F(GUIWidget, SetAreaClampsAndReportsChanges)
{
    Widget w("w");
    Trace trace;
    trace.Watch(&w, {"Moved", "Sized"});
    // Minimum and maximum width, then minimum and maximum height. A maximum of 0 sets no limit,
    // which is why the height of 500 stands below while the width of 500 is cut to 100.
    w.SetMinMaxSize(10, 100, 5, 0);
    w.SetArea(aRect(3, 4, 2, 2));
    EXPECT_EQ(w.GetArea(), aRect(3, 4, 10, 5));
    w.SetPosition(3, 4);
    w.SetWidth(500);
    EXPECT_EQ(w.GetWidth(), 100);
    w.SetHeight(500);
    EXPECT_EQ(w.GetHeight(), 500);
    // SetArea gives the Moved and the first Sized; SetPosition repeats the current position and
    // fires nothing; width and height give one Sized each.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"w:Moved", "w:Sized", "w:Sized", "w:Sized"}));

    // AreaRect from a script is taken as written.
    w.BeginFillProperties();
    w.Set("AreaRect", "1 2 3 4");
    w.EndFillProperties();
    // 3 x 4 is below the minimum of 10 x 5 and is kept all the same, and no event is fired for it.
    EXPECT_EQ(w.GetArea(), aRect(1, 2, 3, 4));
    EXPECT_TRUE(trace.Take().empty());
}

TEST_F(GUIWidget, HitTesting)
{
    Widget root("root");
    root.SetArea(aRect(0, 0, 200, 200));
    Widget* parent = Child(&root, "parent", aRect(10, 10, 100, 100));
    // Half outside its parent, with a grandchild in the outside part.
    Widget* clipped = Child(parent, "clipped", aRect(80, 0, 40, 40));
    // On screen clipped covers x 90..129 while its parent ends at 109. The grandchild covers x
    // 120..129 and y 10..19, so it lies wholly in the part that is cut away.
    Widget* grandchild = Child(clipped, "grandchild", aRect(30, 0, 10, 10));
    Widget* hidden = Child(parent, "hidden", aRect(0, 50, 20, 20));
    hidden->SetVisible(false);
    Widget* label = Child(parent, "label", aRect(0, 80, 20, 20));
    label->SetStatic(true);

    struct Case {
        int x, y;
        bool skipStatic;
        const char* hit;
    } cases[] = {
        {10 + 85, 10 + 20, true, "clipped"},     // inside the parent
        {10 + 105, 10 + 20, true, nullptr},      // the clipped-away part
        {10 + 115, 10 + 5, true, "grandchild"},  // found through the recursive step
        {10 + 5, 10 + 55, true, "parent"},       // hidden child skipped
        {10 + 5, 10 + 85, true, "parent"},       // static skipped
        {10 + 5, 10 + 85, false, "label"},
        {5, 5, true, nullptr},                   // the root itself is never the answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Widget* hit = root.GetChildAt(c.x, c.y, true, c.skipStatic);
        // Names are compared instead of pointers so that a failure tells which widget was hit;
        // "none" stands for no hit.
        EXPECT_EQ(hit ? hit->GetName() : std::string("none"), c.hit ? c.hit : "none");
    }
    // Without recursion only root's direct children are tried, and (125, 15) is outside parent.
    EXPECT_EQ(root.GetChildAt(10 + 115, 10 + 5, false, true), nullptr);
    (void)grandchild;

    // A modal sibling hides what lies below it, itself and its subtree are hit.
    Widget* below = Child(&root, "below", aRect(150, 150, 40, 40));
    // Added last, so it lies above below. The point (160, 160) is outside its area, yet the search
    // stops at it and returns nothing until the modal flag is cleared.
    Widget* modal = Child(&root, "modal", aRect(120, 120, 20, 20));
    modal->SetModal(true);
    Widget* inModal = Child(modal, "inModal", aRect(0, 0, 5, 5));
    EXPECT_EQ(root.GetChildAt(160, 160, true, true), nullptr);
    EXPECT_EQ(root.GetChildAt(121, 121, true, true), inModal);
    EXPECT_EQ(root.GetChildAt(130, 130, true, true), modal);
    modal->SetModal(false);
    EXPECT_EQ(root.GetChildAt(160, 160, true, true), below);
}

TEST_F(GUIWidget, TransparentPointsDoNotHit)
{
    class HalfTransparent : public Widget {
    public:
        using Widget::Widget;
        // Both widgets sit at the root's origin, so widget and screen coordinates are the same
        // here. At x 2 the front one is hit; at x 7 it lets the point through to the one behind.
        bool IsTransparentAt(int32_t x, int32_t) const override { return x >= 5; }
    };
    Widget root("root");
    root.SetArea(aRect(0, 0, 50, 50));
    Widget* back = Child(&root, "back", aRect(0, 0, 10, 10));
    Widget* front = root.AddChild(std::make_unique<HalfTransparent>("front"));
    front->SetArea(aRect(0, 0, 10, 10));
    EXPECT_EQ(root.GetChildAt(2, 2, true, true), front);
    EXPECT_EQ(root.GetChildAt(7, 2, true, true), back);
}

TEST_F(GUIWidget, HotkeyText)
{
    // Modifiers combine as bits: shift 1, ctrl 2, alt 4, so "CTRL|Shift|F4" gives 3. An unknown
    // modifier word is dropped and the key kept, an unknown key gives 0 with the modifiers kept,
    // and empty parts between separators are skipped.
    struct Case {
        const char* text;
        int key, modifiers;
    } cases[] = {
        {"ctrl|s", 0x1F, 2},   {"CTRL|Shift|F4", 0x3E, 3}, {"alt enter", 0x1C, 4}, {"  esc", 0x01, 0},
        {"num+", 0x4E, 0},     {"\\", 0x2B, 0},            {",", 0, 0},            {"ctrl|nokey", 0, 2},
        {"sh|x", 0x2D, 1},     {"foo|x", 0x2D, 0},         {"", 0, 0},             {"space", 0x39, 0},
        {"ctrl||s", 0x1F, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from -1 shows that the parser writes both outputs itself, even where the
        // expected result is 0.
        int32_t key = -1, modifiers = -1;
        GUI::ParseHotkey(c.text, key, modifiers);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(modifiers, c.modifiers);
    }
}

TEST_F(GUIWidget, HotkeysReachTheTopmostEnabledWidget)
{
    Widget root("root");
    Widget* save = Child(&root, "save", {});
    save->BeginFillProperties();
    save->Set("Hotkey", "ctrl|s");
    save->EndFillProperties();
    Trace trace;
    trace.Watch(save, {"Click"});

    const int s = 0x1F;
    EXPECT_TRUE(root.ProcessHotkey(s, 2));
    EXPECT_TRUE(root.ProcessHotkey(s, 2 | 8)); // caps lock on
    // The caps lock bit is ignored in the comparison, but an extra shift makes it a different
    // hotkey.
    EXPECT_FALSE(root.ProcessHotkey(s, 2 | 1));
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"save:Click", "save:Click"}));

    save->SetEnabled(false);
    EXPECT_FALSE(root.ProcessHotkey(s, 2));
    save->SetEnabled(true);
    save->SetVisible(false);
    EXPECT_FALSE(root.ProcessHotkey(s, 2));
    save->SetVisible(true);

    Widget* modal = Child(&root, "modal", {});
    modal->SetModal(true);
    // The modal widget has no hotkey yet; it still ends the search, so save below it is not
    // reached.
    EXPECT_FALSE(root.ProcessHotkey(s, 2));
    modal->SetHotkey(s, 2);
    EXPECT_TRUE(root.ProcessHotkey(s, 2));
    // The modal widget took the key, and the refused calls since the last Take clicked nothing on
    // save either.
    EXPECT_EQ(trace.Take(), std::vector<std::string>{});
}

TEST_F(GUIWidget, HoverFade)
{
    Widget w("w");
    GUI::WidgetEventArgs args(&w);
    w.SetFadeInTime(0.5f);
    w.SetFadeOutTime(0.f);
    w.OnMouseEnter(args);
    w.Update(0.25f);
    // 0.25 s of a 0.5 s fade is half way. The next step of a whole second would overshoot and is
    // held at 1.
    EXPECT_FLOAT_EQ(w.GetHoverFade(), 0.5f);
    w.Update(1.f);
    EXPECT_FLOAT_EQ(w.GetHoverFade(), 1.f);
    w.OnMouseLeave(args);
    w.Update(0.01f);
    // A fade time of 0 jumps to the end value at the next Update, however short the step; the fade
    // in further down does the same.
    EXPECT_FLOAT_EQ(w.GetHoverFade(), 0.f);
    w.SetFadeOutTime(1.f);
    w.SetFadeInTime(0.f);
    w.OnMouseEnter(args);
    w.Update(0.01f);
    EXPECT_FLOAT_EQ(w.GetHoverFade(), 1.f);
    w.OnMouseLeave(args);
    w.Update(0.25f);
    // 0.25 s of a fade out lasting 1 s takes a quarter off: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(w.GetHoverFade(), 0.75f);
}

TEST_F(GUIWidget, ClickCounting)
{
    struct Step {
        char action; // d down, u up, m move, t time
        float seconds;
    };
    struct Case {
        bool multiClick;
        std::vector<Step> steps;
        // The multi-click time is 0.5 s: a pause of 0.2 s makes a double click, one of 0.6 s
        // starts over with a plain click. A mouse move in between also starts over, even at the
        // same point. After a triple click the count begins again, so the fourth click is a plain
        // one.
        std::vector<std::string> trace;
    } cases[] = {
        {true, {{'d', 0}, {'u', 0}, {'t', 0.2f}, {'d', 0}, {'u', 0}}, {"w:Click", "w:DoubleClick"}},
        {true, {{'d', 0}, {'u', 0}, {'t', 0.2f}, {'m', 0}, {'d', 0}, {'u', 0}}, {"w:Click", "w:Click"}},
        {true, {{'d', 0}, {'u', 0}, {'t', 0.6f}, {'d', 0}, {'u', 0}}, {"w:Click", "w:Click"}},
        {true,
         {{'d', 0}, {'u', 0}, {'d', 0}, {'u', 0}, {'d', 0}, {'u', 0}, {'d', 0}, {'u', 0}},
         {"w:Click", "w:DoubleClick", "w:TripleClick", "w:Click"}},
        {false, {{'d', 0}, {'u', 0}, {'t', 0.2f}, {'d', 0}, {'u', 0}}, {"w:Click", "w:Click"}},
    };
    for (const Case& c : cases) {
        // A new widget for each case, so that no click count or elapsed time carries over.
        Widget w("w");
        w.SetArea(aRect(0, 0, 10, 10));
        w.SetMultiClick(c.multiClick);
        w.SetMultiClickTime(0.5f);
        Trace trace;
        trace.Watch(&w, {"Click", "DoubleClick", "TripleClick"});
        for (const Step& s : c.steps) {
            GUI::MouseEventArgs args(&w);
            args.x = 5;
            args.y = 5;
            if (s.action == 'd')
                w.OnMouseDown(args);
            else if (s.action == 'u')
                w.OnMouseUp(args);
            else if (s.action == 'm')
                w.OnMouseMove(args);
            else
                w.Update(s.seconds);
        }
        EXPECT_EQ(trace.Take(), c.trace);
    }

    // A release outside gives no click.
    Widget w("w");
    w.SetArea(aRect(0, 0, 10, 10));
    Trace trace;
    trace.Watch(&w, {"Click"});
    GUI::MouseEventArgs down(&w), up(&w);
    // The area is 10 wide and covers x 0..9, so 10 is the first column outside it.
    up.x = 10;
    w.OnMouseDown(down);
    w.OnMouseUp(up);
    EXPECT_TRUE(trace.Take().empty());
}

TEST_F(GUIWidget, PropertiesApplied)
{
    Widget w("w");
    w.BeginFillProperties();
    for (auto [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"Static", "1"}, {"MouseAutoRepeat", "1"}, {"AutoRepeatRate", "0.1"}, {"AutoRepeatDelay", "0.5"},
             {"FadeInTime", "0.2"}, {"FadeOutTime", "0.4"}, {"Parent", "anything"}, {"FontSize", "2"},
             {"Alpha", "0.5"}, {"InheritsAlpha", "0"}, {"AlwaysOnTop", "1"}, {"RiseOnClick", "1"},
             {"NotifyRender", "1"}, {"MultiClick", "1"}, {"MultiClickTime", "0.25"}, {"Modal", "1"},
             {"Cursor", "hand"}, {"ClipByParent", "0"}, {"Tag", "0x2A"}, {"Enabled", "0"}, {"Visible", "0"}})
        w.Set(name, value);
    w.EndFillProperties();
    EXPECT_TRUE(w.IsStatic());
    EXPECT_TRUE(w.IsMouseAutoRepeat());
    EXPECT_FLOAT_EQ(w.GetAutoRepeatRate(), 0.1f);
    EXPECT_FLOAT_EQ(w.GetAutoRepeatDelay(), 0.5f);
    EXPECT_FLOAT_EQ(w.GetFadeInTime(), 0.2f);
    EXPECT_FLOAT_EQ(w.GetFadeOutTime(), 0.4f);
    // The text is stored and can be read back as written, although no widget of that name exists
    // here; the empty log below shows that this is not reported.
    EXPECT_EQ(w.Get("Parent"), "anything");
    EXPECT_FLOAT_EQ(w.GetFontSize(true), 2.f);
    EXPECT_FLOAT_EQ(w.GetAlpha(true), 0.5f);
    EXPECT_FALSE(w.IsInheritsAlpha());
    EXPECT_TRUE(w.IsAlwaysOnTop());
    EXPECT_TRUE(w.IsRiseOnClick());
    EXPECT_TRUE(w.IsNotifyRender());
    EXPECT_TRUE(w.IsMultiClick());
    EXPECT_FLOAT_EQ(w.GetMultiClickTime(), 0.25f);
    EXPECT_TRUE(w.IsModal());
    EXPECT_EQ(w.GetCursorName(), "hand");
    EXPECT_FALSE(w.IsClipByParent());
    // Hexadecimal is accepted: 0x2A is 2 * 16 + 10 = 42.
    EXPECT_EQ(w.GetTag(), 42);
    EXPECT_FALSE(w.IsEnabled(true));
    EXPECT_FALSE(w.IsVisible(true));

    // A block that names nothing keeps everything.
    w.BeginFillProperties();
    w.EndFillProperties();
    // EndFillProperties must apply only what the block has set. Falling back to defaults for the
    // rest would undo the earlier block.
    EXPECT_EQ(w.GetTag(), 42);
    EXPECT_FALSE(w.IsVisible(true));
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});

    Widget plain("plain");
    EXPECT_FLOAT_EQ(plain.GetMultiClickTime(), 0.5f); // the system double-click time
    EXPECT_EQ(plain.GetArea(), aRect(0, 0, 1, 1));
    EXPECT_STREQ(plain.GetTypeName(), "Widget");
    // The base class does not answer to its own name in IsType, unlike GetTypeName.
    EXPECT_FALSE(plain.IsType("Widget"));
}

TEST_F(GUIWidget, TextFromTheLocaleOrAsWritten)
{
    Write("Main.txt", "greeting = \"Hallo Welt\"\n");
    Widget w("w");
    Trace trace;
    trace.Watch(&w, {"TextChanged"});
    // Sends the value through a property block, as a script would, and returns the text the widget
    // ends up with.
    auto apply = [&](const std::string& value) {
        w.BeginFillProperties();
        w.Set("Text", value);
        w.EndFillProperties();
        return w.GetText();
    };
    EXPECT_EQ(apply("greeting"), u"greeting"); // no locale server
    {
        // The widget is not handed the server, it finds it by itself; the server exists only
        // inside this block.
        aLocaleServer locale;
        locale.LoadFile(Path("Main.txt"), "");
        EXPECT_EQ(apply("greeting"), u"Hallo Welt");
        // The bytes C3 BC and C3 9F decode to U+00FC and U+00DF. The literal is split before the
        // "e" because that is a hex digit too and would be read as part of the escape.
        EXPECT_EQ(apply("Gr\xC3\xBC\xC3\x9F" "e"), u"Gr\u00FC\u00DFe"); // not an id: the UTF-8 text itself
    }
    // One event for each of the three apply calls, as each changed the text.
    EXPECT_EQ(trace.Take().size(), 3u);

    w.SetTextFormatted(u"%d apples", 3);
    EXPECT_EQ(w.GetText(), u"3 apples");
    std::u16string longText(3000, u'x');
    w.SetTextFormatted(u"%s", longText.c_str());
    // Formatted text is cut rather than refused: of 3000 characters the first 1999 remain.
    EXPECT_EQ(w.GetText().size(), 1999u);
}
