// Scripted input frames through the real input server: injected events, a
// pinned clock and fixed frame times.
#include "umbr/gui/testing/GuiTestSupport.h"
#include "umbr/gui/testing/InputFrameSupport.h"
#include "umbr/gui/testing/InputWidgetTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/input/Inject.h"
#include "platform/input/Input.h"
#include "platform/input/KeyTable.h"
#include "umbr/gui/Editbox.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/Window.h"
#include "umbr/kernel/aInputServer.h"

using namespace testkit::gui;
using GUI::Widget;
namespace inject = plat::input::inject;

namespace {

// A widget that takes the keyboard focus.
class Focusable : public Widget {
public:
    using Widget::Widget;
    // A plain Widget refuses the focus, so tests that need a focused widget use this class.
    bool CanFocus() const override { return true; }
};

// For tests that check the complete order of mouse events on a widget, including those that must
// not appear.
const std::vector<std::string> MouseEvents = {"MouseEnter", "MouseLeave", "MouseDown", "MouseUp", "MouseMove",
                                              "Click", "DoubleClick"};

// Each helper injects one change and then runs one frame, so a call is one step of the script.
// Tests that need several changes within a frame call inject directly and run Frame themselves.
class GUIServerInput : public WithInputServer<GuiTest> {
protected:
    // dt is the length of the frame in seconds; it matters for double clicks and auto-repeat.
    void MoveTo(int x, int y, float dt = 0.05f)
    {
        inject::MouseMove(x, y);
        Frame(dt);
    }
    void Button(int button, bool down, float dt = 0.05f)
    {
        inject::MouseButton(button, down);
        Frame(dt);
    }
    void Key(uint8_t key, bool down, float dt = 0.05f)
    {
        if (down)
            inject::KeyDown(key);
        else
            inject::KeyUp(key);
        Frame(dt);
    }

    // Take returns the events recorded since the last call and empties the list, so each check
    // covers only the steps just before it.
    Trace trace;
};

} // namespace

TEST_F(GUIServerInput, HoverEntersAndLeavesBelowTheSharedAncestor)
{
    Widget* window = Add(root, "window", aRect(100, 100, 200, 200));
    Widget* a = Add(window, "a", aRect(0, 0, 50, 50));
    Widget* b = Add(window, "b", aRect(60, 0, 50, 50));
    // The shared ancestors are watched too, to show that they get no events while the pointer
    // moves between their children.
    for (Widget* w : {root, window, a, b})
        trace.Watch(w, {"MouseEnter", "MouseLeave"});

    MoveTo(110, 110);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"__root__:MouseEnter", "window:MouseEnter", "a:MouseEnter"}));
    EXPECT_EQ(server->GetHovered(), a);
    // x 170 lies in b, which covers 160 to 209 on the screen. The window is hovered before and
    // after, so it gets neither a leave nor an enter.
    MoveTo(170, 110);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"a:MouseLeave", "b:MouseEnter"}));
    // Below both children but still in the window, which was hovered all along: b is left and
    // nothing is entered.
    MoveTo(200, 250); // the window itself
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"b:MouseLeave"}));
    MoveTo(10, 10); // no widget at all: the root is left too, outermost first
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"__root__:MouseLeave", "window:MouseLeave"}));
    EXPECT_EQ(server->GetHovered(), nullptr);

    // Disabled widgets are not hovered.
    a->SetEnabled(false);
    MoveTo(110, 110);
    // The window behind the disabled child is not hovered in its place.
    EXPECT_EQ(server->GetHovered(), nullptr);
}

TEST_F(GUIServerInput, PressDragOffAndReleaseGivesNoClick)
{
    Widget* button = Add(root, "button", aRect(100, 100, 50, 20));
    trace.Watch(button, MouseEvents);
    MoveTo(110, 110);
    Button(aInputServer::Left, true);
    // The press ties the mouse to the button: the moves out here and the release still go to it,
    // and its MouseLeave waits until after the MouseUp. The release lies outside the button, so no
    // Click follows.
    MoveTo(300, 300);
    MoveTo(310, 300);
    Button(aInputServer::Left, false);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"button:MouseEnter", "button:MouseMove", "button:MouseDown",
                                                      "button:MouseMove", "button:MouseMove", "button:MouseUp",
                                                      "button:MouseLeave"}));

    // Pressed and released inside: a click.
    MoveTo(110, 110);
    Button(aInputServer::Left, true);
    Button(aInputServer::Left, false);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"button:MouseEnter", "button:MouseMove", "button:MouseDown",
                                                      "button:MouseUp", "button:Click"}));
}

// A click or a key tap shorter than a frame (a touchpad's tap-to-click sends
// both at once) still clicks the button and reaches the focus.
TEST_F(GUIServerInput, TapsBetweenTwoFramesClickAndType)
{
    auto* edit = Add<Focusable>(root, "edit", aRect(100, 100, 50, 20));
    trace.Watch(edit, {"MouseDown", "MouseUp", "Click", "KeyDown", "KeyUp"});
    MoveTo(110, 110);
    trace.Take();
    // Both changes are queued before a frame runs. Two frames follow, so that press and release
    // may be delivered in separate ones.
    inject::MouseButton(aInputServer::Left, true);
    inject::MouseButton(aInputServer::Left, false);
    Frame();
    Frame();
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"edit:MouseDown", "edit:MouseUp", "edit:Click"}));
    // The press also gave the widget the focus, which the key tap below relies on.
    EXPECT_EQ(server->GetFocused(), edit);
    inject::KeyDown(plat::input::key::Escape);
    inject::KeyUp(plat::input::key::Escape);
    Frame();
    Frame();
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"edit:KeyDown", "edit:KeyUp"}));
}

TEST_F(GUIServerInput, SecondButtonIgnoredWhileTheFirstIsHeld)
{
    Widget* button = Add(root, "button", aRect(0, 0, 50, 50));
    std::vector<int> buttons;
    // Records the button of each MouseDown: 0 is left, 1 is right.
    button->SubscribeEvent("MouseDown", std::make_shared<Handler>([&](const GUI::EventArgs& a) {
        buttons.push_back(static_cast<const GUI::MouseEventArgs&>(a).button);
    }));
    MoveTo(10, 10);
    Button(aInputServer::Left, true);
    // No MouseDown comes from this while left is held. The right button is not forgotten, though:
    // it is delivered once left is up.
    Button(aInputServer::Right, true);
    Button(aInputServer::Left, false);
    Frame(); // right still down: pressed now
    Button(aInputServer::Right, false);
    EXPECT_EQ(buttons, (std::vector<int>{0, 1}));
}

TEST_F(GUIServerInput, DoubleClickWithThePinnedClock)
{
    Widget* button = Add(root, "button", aRect(0, 0, 50, 50));
    // The second press must follow the first within 0.5 s and at the same place to make a double
    // click.
    button->SetMultiClick(true);
    button->SetMultiClickTime(0.5f);
    trace.Watch(button, {"Click", "DoubleClick"});
    MoveTo(10, 10);
    Button(aInputServer::Left, true, 0.05f);
    Button(aInputServer::Left, false, 0.1f);
    Button(aInputServer::Left, true, 0.05f); // 0.15 s after the first press
    Button(aInputServer::Left, false, 0.05f);
    // The second release gives DoubleClick instead of another Click.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"button:Click", "button:DoubleClick"}));

    // Too slow, or moved between the presses: two clicks.
    Frame(1.f);
    Button(aInputServer::Left, true);
    // The long frame puts the next press at least 0.6 s after this pair's first one, past the 0.5
    // s limit.
    Button(aInputServer::Left, false, 0.6f);
    Button(aInputServer::Left, true);
    Button(aInputServer::Left, false);
    // A full second of rest keeps the next press from pairing with the one before it.
    Frame(1.f);
    Button(aInputServer::Left, true);
    Button(aInputServer::Left, false);
    // In time for a double click, but two pixels away from the first press.
    MoveTo(12, 10);
    Button(aInputServer::Left, true);
    Button(aInputServer::Left, false);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"button:Click", "button:Click", "button:Click", "button:Click"}));
}

TEST_F(GUIServerInput, MouseAutoRepeatAfterTheDelayThenAtTheRate)
{
    Widget* button = Add(root, "button", aRect(0, 0, 50, 50));
    button->SetMouseAutoRepeat(true); // delay 0.3, rate 0.05
    int downs = 0;
    button->SubscribeEvent("MouseDown", std::make_shared<Handler>([&](const GUI::EventArgs&) { ++downs; }));
    MoveTo(10, 10);
    // The comments follow the repeat timer. It first has to reach the delay of 0.3 and restarts
    // from 0; after that each repeat takes 0.05 off it and leaves the rest for later frames, as in
    // 0.06 -> 0.01.
    struct Step {
        float dt;
        int x;
        int downs; // after the frame
    } steps[] = {
        {0.10f, 10, 1}, // the press (timer 0.10)
        {0.10f, 10, 1}, // 0.20
        {0.15f, 10, 2}, // 0.35: the delay is over, timer from 0
        {0.03f, 10, 2}, // 0.03
        {0.03f, 10, 3}, // 0.06: rate reached, 0.01 left
        {0.03f, 10, 3}, // 0.04
        {0.03f, 10, 4}, // 0.07 -> 0.02
        {0.20f, 10, 5}, // 0.22: one repeat per frame at most -> 0.17
        {0.03f, 10, 6}, // 0.20 -> 0.15
        {0.10f, 80, 6}, // outside: nothing, though the timer runs (0.25 -> 0.20)
        {0.01f, 20, 7}, // inside again (0.21 -> 0.16)
    };
    bool pressed = false;
    for (const Step& s : steps) {
        SCOPED_TRACE(downs);
        inject::MouseMove(s.x, 10);
        // The button is injected once and stays down through the remaining steps.
        if (!pressed)
            inject::MouseButton(aInputServer::Left, true);
        pressed = true;
        Frame(s.dt);
        EXPECT_EQ(downs, s.downs);
    }
    // Two long frames after the release: a timer still running would add repeats here.
    Button(aInputServer::Left, false, 1.f);
    Frame(1.f);
    EXPECT_EQ(downs, 7);

    // Without MouseAutoRepeat the press is delivered once.
    button->SetMouseAutoRepeat(false);
    Button(aInputServer::Left, true);
    // 20 frames of 0.05 s make a full second, well past the repeat delay.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(downs, 8);
}

TEST_F(GUIServerInput, KeysReachTheFocusAndRepeat)
{
    auto* edit = Add<Focusable>(root, "edit", aRect(0, 0, 100, 20));
    Widget* image = Add(root, "image", aRect(0, 50, 100, 20));
    std::vector<std::string> keys;
    // Makes a handler that writes a line such as "down 2 !": the kind, the key code and the
    // character. A key without a character is shown as '?'. The handler refers to keys, which is
    // therefore declared first.
    auto record = [&](const char* kind) {
        return std::make_shared<Handler>([&keys, kind](const GUI::EventArgs& a) {
            const auto& k = static_cast<const GUI::KeybEventArgs&>(a);
            keys.push_back(std::string(kind) + " " + std::to_string(k.key) + " " + char(k.character ? k.character : '?'));
        });
    };
    edit->SubscribeEvent("KeyDown", record("down"));
    edit->SubscribeEvent("KeyUp", record("up"));
    trace.Watch(edit, {"FocusGain", "FocusLost"});

    // Clicking the edit box gives it the focus; clicking a plain widget leaves it there.
    MoveTo(10, 10);
    Button(aInputServer::Left, true);
    Button(aInputServer::Left, false);
    MoveTo(10, 60);
    Button(aInputServer::Left, true);
    Button(aInputServer::Left, false);
    EXPECT_EQ(server->GetFocused(), edit);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"edit:FocusGain"}));
    (void)image;

    // Shift and the key 1: "!" once, then repeats after 0.3 s at 0.05 s.
    inject::KeyDown(0x2A);
    Frame(0.01f); // shift itself reaches the box
    // Drops the entry made by shift itself, so the list starts with the key 1.
    keys.clear();
    inject::KeyDown(0x02);
    Frame(0.10f);
    EXPECT_EQ(keys, (std::vector<std::string>{"down 2 !"}));
    Frame(0.10f);
    Frame(0.15f); // 0.35: first repeat
    Frame(0.03f);
    Frame(0.03f); // 0.06: second repeat
    // The press, the repeat at 0.35 and the one at 0.06 after it.
    EXPECT_EQ(keys.size(), 3u);
    inject::KeyUp(0x02);
    Frame(0.05f);
    // A second after the release, no further repeat may come.
    Frame(1.f);
    EXPECT_EQ(keys, (std::vector<std::string>{"down 2 !", "down 2 !", "down 2 !", "up 2 !"}));
    // Shift must be up again, or the next key would give "A" instead of "a".
    inject::KeyUp(0x2A);
    Frame();

    // A key pressed while a mouse button is held counts only after the release.
    keys.clear();
    MoveTo(10, 10);
    Button(aInputServer::Left, true);
    // Held back while the left button is down; the frame that releases the button delivers it.
    Key(0x1E, true);
    EXPECT_TRUE(keys.empty());
    Button(aInputServer::Left, false);
    EXPECT_EQ(keys, (std::vector<std::string>{"down 30 a"}));
    Key(0x1E, false);
    // The first flag is caps lock, which appears as 8 in the modifiers and turns the same key into
    // "A".
    inject::SetLockKeys(true, false, false);
    Key(0x1E, true);
    EXPECT_EQ(keys.back(), "down 30 A");
    EXPECT_EQ(server->GetModifiers(), 8);
}

TEST_F(GUIServerInput, HotKeyBeforeFocus)
{
    auto* edit = Add<Focusable>(root, "edit", aRect(0, 0, 100, 20));
    Widget* save = Add(root, "save", aRect(0, 50, 100, 20));
    save->SetHotkey(0x1F, 2); // ctrl and s
    trace.Watch(edit, {"KeyDown"});
    trace.Watch(save, {"Click"});
    server->SetFocus(edit);
    // Ctrl alone is no hot key, so it reaches the focused box and gives the first edit:KeyDown.
    inject::KeyDown(0x1D);
    Frame();
    // With ctrl held this is the hot key: "save" is clicked and the box gets no KeyDown.
    Key(0x1F, true);
    Key(0x1F, false);
    inject::KeyUp(0x1D);
    Frame();
    // The same key without ctrl goes to the box again, the last entry in the trace.
    Key(0x1F, true);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"edit:KeyDown", "save:Click", "edit:KeyDown"}));
}

TEST_F(GUIServerInput, FocusAndHiding)
{
    Widget* dialog = Add(root, "dialog", aRect(0, 0, 200, 200));
    auto* edit = Add<Focusable>(dialog, "edit", aRect(0, 0, 100, 20));
    Widget* other = Add(root, "other", aRect(300, 0, 50, 50));
    trace.Watch(edit, {"FocusGain", "FocusLost"});

    server->SetFocus(other); // cannot take it: nothing changes
    EXPECT_EQ(server->GetFocused(), nullptr);
    server->SetFocus(edit);
    server->SetFocus(edit); // again: lost and gained
    // Hiding a widget unrelated to the focused one leaves the focus where it is.
    other->SetVisible(false);
    EXPECT_EQ(server->GetFocused(), edit);
    // Hiding an ancestor takes the focus from the box inside it, with a FocusLost.
    dialog->SetVisible(false);
    EXPECT_EQ(server->GetFocused(), nullptr);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"edit:FocusGain", "edit:FocusLost", "edit:FocusGain",
                                                      "edit:FocusLost"}));
    EXPECT_FALSE(edit->IsFocused());
}

TEST_F(GUIServerInput, KeyCharacters)
{
    // Modifier bits: 1 shift, 2 ctrl, 8 caps lock. Shift and caps lock together (9) cancel out for
    // a letter, caps lock leaves digits alone, ctrl does not change the character, and a key
    // without one gives 0.
    struct Case {
        int key, modifiers;
        char c;
    } cases[] = {{0x02, 1, '!'},  {0x1E, 8, 'A'},  {0x1E, 9, 'a'},  {0x01, 0, 0},    {0x39, 0, ' '},
                 {0x28, 1, '"'},  {0x03, 1, '@'},  {0x29, 1, '~'},  {0x2B, 0, '\\'}, {0x0C, 1, '_'},
                 {0x02, 8, '1'},  {0x33, 0, ','},  {0x1A, 1, '{'},  {0x07, 1, '^'},  {0x2C, 2, 'z'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GUI::Server::KeyToChar(c.key, c.modifiers), uint8_t(c.c));
    }
}

TEST_F(GUIServerInput, WindowDragStopsAtTheParentEdge)
{
    Widget* desk = Add(root, "desk", aRect(0, 0, 300, 200));
    auto* window = Add<GUI::Window>(desk, "window", aRect(10, 10, 50, 50));
    window->SetDraggable(true);
    trace.Watch(window, {"DragStarted", "DragFinished"});
    MoveTo(20, 20);
    Button(aInputServer::Left, true);
    // The pointer moves by (100, 50) and the window with it, from (10, 10) to (110, 60).
    MoveTo(120, 70);
    EXPECT_EQ(window->GetArea(), aRect(110, 60, 50, 50));
    // The desk is 300 wide, so its last column is 299 and the window goes to 10 + (299 - 20) =
    // 289. The limit applies to the pointer, not the window, which now reaches past the desk's
    // edge.
    MoveTo(400, 70); // past the right edge: the grab point stops at x 299
    EXPECT_EQ(window->GetArea().x, 10 + 299 - 20);
    MoveTo(420, 70);
    EXPECT_EQ(window->GetArea().x, 10 + 299 - 20);
    // Measured from the edge and not from 420: 250 - 299 = -49, so the window moves to 240.
    MoveTo(250, 70); // follows again from the edge
    EXPECT_EQ(window->GetArea().x, 10 + 299 - 20 - 49);
    Button(aInputServer::Left, false);
    // After the release the window no longer follows the pointer.
    MoveTo(100, 100);
    EXPECT_EQ(window->GetArea().x, 10 + 299 - 20 - 49);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"window:DragStarted", "window:DragFinished"}));
}

TEST_F(GUIServerInput, HandlersMayDestroyTheWidgetsTheyAreCalledFor)
{
    Widget* dialog = Add(root, "dialog", aRect(0, 0, 200, 200));
    Widget* button = Add(dialog, "button", aRect(0, 0, 50, 50));
    // Removes the dialog, and the button with it, while the button's own Click is still being
    // delivered.
    button->SubscribeEvent("Click", std::make_shared<Handler>([&](const GUI::EventArgs&) {
        root->ReleaseChild(dialog); // the dialog closes with the button in it
    }));
    MoveTo(10, 10);
    Button(aInputServer::Left, true);
    Button(aInputServer::Left, false);
    EXPECT_TRUE(root->GetChildren().empty());
    // The pointer still rests where the button was, but the server must not go on naming a widget
    // that has left the tree.
    EXPECT_EQ(server->GetHovered(), nullptr);
    // Another move, press and release over the empty place, to show that input goes on after the
    // removal.
    MoveTo(20, 20);
    Button(aInputServer::Left, true);
    Button(aInputServer::Left, false);

    Widget* leaving = Add(root, "leaving", aRect(0, 0, 50, 50));
    // The same for a widget that removes itself while it is being told that the pointer left.
    leaving->SubscribeEvent("MouseLeave", std::make_shared<Handler>([&](const GUI::EventArgs&) {
        root->ReleaseChild(leaving);
    }));
    MoveTo(10, 10);
    MoveTo(100, 100);
    EXPECT_TRUE(root->GetChildren().empty());
}

// Keys typed faster than the frames (several presses and a shift between two
// frames) reach the edit box once each, in order, with the shift of their moment.
TEST_F(GUIServerInput, TypingFasterThanTheFramesKeepsEveryCharacterInOrder)
{
    using plat::input::key::LeftShift;
    constexpr uint8_t T = 0x14, E = 0x12, S = 0x1F;
    struct Step {
        uint8_t key;
        bool down;
    };
    // Shift is held for the T only. The two s differ by a release between them, so a merged pair
    // of taps would lose a letter.
    const std::vector<Step> tess = {{LeftShift, true}, {T, true},  {T, false}, {LeftShift, false}, {E, true},
                                    {E, false},        {S, true},  {S, false}, {S, true},          {S, false}};
    // The box is given a plain pointer to the font, so the font is declared outside the loop and
    // outlives each box.
    const std::unique_ptr<aFont> font = testkit::widgetinput::MakeFont(10);
    // Caps lock would turn the shifted T into a small t and the other letters into capitals.
    inject::SetLockKeys(false, false, false);
    // From one change per frame up to all ten in a single frame.
    for (size_t perFrame : {1u, 2u, 3u, 4u, 10u}) {
        SCOPED_TRACE(perFrame);
        auto* box = Add<GUI::Editbox>(root, "name", aRect(100, 100, 200, 24));
        box->SetFont(font.get());
        server->SetFocus(box);
        for (size_t i = 0; i < tess.size(); ++i) {
            if (tess[i].down)
                inject::KeyDown(tess[i].key);
            else
                inject::KeyUp(tess[i].key);
            if ((i + 1) % perFrame == 0)
                Frame();
        }
        // Ten changes do not divide evenly by 3 or 4; this frame delivers the one or two left
        // over.
        Frame();
        EXPECT_EQ(box->GetText(), u"Tess");
        // The box gives up the focus before it is removed, and the next round starts with a new,
        // empty one.
        server->SetFocus(nullptr);
        root->ReleaseChild(box);
    }
}
