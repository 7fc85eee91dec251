/*
 * Tests the keyboard and mouse state that callers poll, with events made by the inject helpers, by
 * Feed or by SDL's own queue. Events change state shared by the process, and the reads hand it out
 * and use up what gathered since the last one: taps, queued presses, motion and wheel sums. One
 * read more or less therefore changes what the next one sees. A device must be created and then
 * acquired before it can be read, and a lost focus takes that away until Acquire is called again.
 */
#include "platform/input/Input.h"

#include "platform/input/ButtonPoint.h"
#include "platform/input/testing/CursorFiles.h"
#include "platform/window/Events.h"
#include "platform/window/Window.h"
#include "platform/input/Cursor.h"
#include "platform/input/Inject.h"
#include "platform/input/KeyTable.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <vector>

namespace in = plat::input;
namespace inject = plat::input::inject;
using in::Device;

namespace {
// Starts each test with both devices created and acquired, so a test that reads at once gets Ok.
// The cursor module is reset as well, because an exclusive mouse changes whether the cursor shows.
class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        in::Reset();
        plat::cursor::Reset();
        for (Device d : {Device::Keyboard, Device::Mouse}) {
            ASSERT_EQ(in::CreateDevice(d), in::Ok);
            ASSERT_EQ(in::Acquire(d), in::Ok);
        }
    }
    void TearDown() override
    {
        in::Reset();
        plat::cursor::Reset();
    }

    // This is a real keyboard read, not a passive look: a call uses up one step of a waiting tap,
    // so calling it twice can give two answers. Bit 0x80 of a key's byte means down.
    static bool Down(uint8_t key)
    {
        uint8_t state[256];
        EXPECT_EQ(in::GetKeyboardState(state), in::Ok);
        return (state[key] & 0x80) != 0;
    }
};
} // namespace

TEST_F(Input, KeysFollowTheEventStream)
{
    inject::KeyDown(in::key::LeftAlt);
    inject::ScancodeDown(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(Down(0x38));
    EXPECT_TRUE(Down(0x1C));
    // 0x38 and 0xB8 are the left and right Alt keys, which keep separate states.
    EXPECT_FALSE(Down(0xB8));
    inject::KeyUp(in::key::LeftAlt);
    EXPECT_FALSE(Down(0x38));
    EXPECT_TRUE(Down(0x1C));
    inject::ScancodeDown(SDL_SCANCODE_F24); // no key number: ignored
    uint8_t state[256];
    ASSERT_EQ(in::GetKeyboardState(state), in::Ok);
    int down = 0;
    for (uint8_t b : state)
        down += (b & 0x80) ? 1 : 0;
    // Return alone is still held: left Alt was let go, and F24 touched no entry of the state.
    EXPECT_EQ(down, 1);
}

// A tap between two reads is down in the first and up in the second, also
// when the key is pressed again before the second; that press shows next, and
// so does each of several taps between the same two reads.
TEST_F(Input, TapsBetweenReadsAreKept)
{
    std::vector<bool> seen;
    inject::KeyDown(in::key::Escape);
    inject::KeyUp(in::key::Escape);
    seen.push_back(Down(in::key::Escape));
    // This tap comes while the release of the first one has not been read yet. The next read still
    // gives up, then the second tap shows as down and up.
    inject::KeyDown(in::key::Escape);
    inject::KeyUp(in::key::Escape);
    seen.push_back(Down(in::key::Escape));
    seen.push_back(Down(in::key::Escape));
    seen.push_back(Down(in::key::Escape));
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));

    // three quick taps between two reads each show, a press held after them
    // stays down, and a key's repeats add no press
    seen.clear();
    // Three taps take six reads, down and up in turn. The press held after them shows from the
    // seventh read on, so the nine reads end in three downs, and the release makes the tenth read
    // up. A repeat counted as a press would add another up and down.
    for (int i = 0; i < 3; ++i) {
        inject::KeyDown(in::key::Escape);
        inject::KeyUp(in::key::Escape);
    }
    inject::KeyDown(in::key::Escape);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = static_cast<SDL_Scancode>(in::ScancodeFromKey(in::key::Escape));
    in::Feed(repeat);
    for (int i = 0; i < 9; ++i)
        seen.push_back(Down(in::key::Escape));
    inject::KeyUp(in::key::Escape);
    seen.push_back(Down(in::key::Escape));
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true, false, true, true, true, false}));

    // a tap then a lost focus leaves nothing behind
    inject::KeyDown(in::key::Escape);
    inject::KeyUp(in::key::Escape);
    inject::FocusLost();
    // Losing the focus also lost the device, so Down could not read without this.
    ASSERT_EQ(in::Acquire(Device::Keyboard), in::Ok);
    EXPECT_FALSE(Down(in::key::Escape));
}

// Presses between two reads come out once each, in the order they came, with
// the modifiers held at each; a key's auto-repeat is no new press.
TEST_F(Input, KeyEventsKeepEveryPressInOrder)
{
    using in::key::LeftShift;
    constexpr uint8_t T = 0x14, E = 0x12, S = 0x1F;
    // Shift goes down before T and up after it, so both T events carry it and the later keys do
    // not. A modifier's own event already includes its change: the press of Shift has shift set,
    // its release has not.
    inject::KeyDown(LeftShift);
    inject::KeyDown(T);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = static_cast<SDL_Scancode>(in::ScancodeFromKey(T));
    in::Feed(repeat);
    inject::KeyUp(T);
    inject::KeyUp(LeftShift);
    for (uint8_t key : {E, S, S}) {
        inject::KeyDown(key);
        inject::KeyUp(key);
    }
    std::vector<in::KeyEvent> events;
    ASSERT_EQ(in::GetKeyboardEvents(events), in::Ok);
    std::vector<std::tuple<int, bool, bool>> seen;
    for (const in::KeyEvent& e : events)
        seen.emplace_back(e.key, e.down, e.shift);
    EXPECT_EQ(seen, (std::vector<std::tuple<int, bool, bool>>{{LeftShift, true, true},
                                                              {T, true, true},
                                                              {T, false, true},
                                                              {LeftShift, false, false},
                                                              {E, true, false},
                                                              {E, false, false},
                                                              {S, true, false},
                                                              {S, false, false},
                                                              {S, true, false},
                                                              {S, false, false}}));
    // The first read emptied the queue. The vector still holds ten events here, so finding it
    // empty also shows that the call replaces its contents and does not append.
    ASSERT_EQ(in::GetKeyboardEvents(events), in::Ok);
    EXPECT_TRUE(events.empty());

    // Control and Alt of either side; a lost focus drops what was not read.
    inject::KeyDown(in::key::RightCtrl);
    inject::KeyDown(in::key::LeftAlt);
    inject::KeyDown(S);
    ASSERT_EQ(in::GetKeyboardEvents(events), in::Ok);
    ASSERT_EQ(events.size(), 3u);
    // The modifiers are those at the time of the event, not of the read: the S press has both,
    // while the Control press came before Alt went down.
    EXPECT_TRUE(events[2].ctrl && events[2].alt && !events[2].shift);
    EXPECT_FALSE(events[0].alt);
    inject::KeyUp(S);
    inject::FocusLost();
    // A leftover entry is put in so that the check below proves the vector is emptied even when
    // the read fails.
    events.push_back({});
    EXPECT_EQ(in::GetKeyboardEvents(events), in::InputLost);
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(in::Acquire(Device::Keyboard), in::Ok);
    ASSERT_EQ(in::GetKeyboardEvents(events), in::Ok);
    EXPECT_TRUE(events.empty());
}

TEST_F(Input, FocusLossClearsStateAndLosesTheDevices)
{
    inject::KeyDown(in::key::Space);
    inject::MouseButton(0, true);
    // No release is sent for the held key and button. After both devices are acquired again they
    // must read as up, or a key let go while another window had the focus would stay stuck.
    inject::FocusLost();
    uint8_t state[256];
    in::MouseRecord mouse;
    EXPECT_EQ(in::GetKeyboardState(state), in::InputLost);
    EXPECT_EQ(in::GetMouseState(mouse), in::InputLost);
    ASSERT_EQ(in::Acquire(Device::Keyboard), in::Ok);
    ASSERT_EQ(in::Acquire(Device::Mouse), in::Ok);
    EXPECT_FALSE(Down(in::key::Space));
    ASSERT_EQ(in::GetMouseState(mouse), in::Ok);
    EXPECT_EQ(mouse.buttons[0], 0);
}

TEST_F(Input, ReadsNeedAnAcquiredDevice)
{
    uint8_t state[256];
    // An unacquired device still exists, so a read answers NotAcquired and not InputLost. Once
    // released it is gone, and Acquire itself fails.
    in::Unacquire(Device::Keyboard);
    EXPECT_EQ(in::GetKeyboardState(state), in::NotAcquired);
    in::ReleaseDevice(Device::Keyboard);
    EXPECT_EQ(in::Acquire(Device::Keyboard), in::Fail);
}

TEST_F(Input, InjectedFailuresHappenOnce)
{
    // A planned failure belongs to one device and one kind of call, and the first such call uses
    // it up. It leaves the real state alone: the mouse read after the failed one is Ok without a
    // new Acquire.
    in::test::FailNext(Device::Mouse, in::test::Call::Read, in::InputLost);
    in::test::FailNext(Device::Keyboard, in::test::Call::Acquire, in::Fail);
    in::MouseRecord mouse;
    EXPECT_EQ(in::GetMouseState(mouse), in::InputLost);
    EXPECT_EQ(in::GetMouseState(mouse), in::Ok);
    EXPECT_EQ(in::Acquire(Device::Keyboard), in::Fail);
    EXPECT_EQ(in::Acquire(Device::Keyboard), in::Ok);
    EXPECT_STREQ(in::ErrorName(in::InputLost), "DIERR_INPUTLOST");
    EXPECT_STREQ(in::ErrorName(in::NotAcquired), "DIERR_NOTACQUIRED");
}

TEST_F(Input, MouseButtonsWheelAndMotion)
{
    // This move and the read after it set the starting point. Without them the motion from the old
    // position to (10, 20) would be part of the sums checked below.
    inject::MouseMove(10, 20);
    in::MouseRecord mouse;
    ASSERT_EQ(in::GetMouseState(mouse), in::Ok); // starts new sums
    inject::MouseMove(15, 18);
    inject::MouseButton(0, true);
    inject::MouseButton(1, true);
    inject::MouseButton(1, false);
    inject::MouseButton(2, true);
    inject::Wheel(2);
    inject::Wheel(-1);
    ASSERT_EQ(in::GetMouseState(mouse), in::Ok);
    EXPECT_EQ(mouse.buttons[0], 0x80);
    EXPECT_EQ(mouse.buttons[1], 0x80); // pressed and let go since the last read: down once
    EXPECT_EQ(mouse.buttons[2], 0x80);
    // A wheel notch counts 120, so 2 - 1 notches give 120. The motion is 15 - 10 = 5 across and 18
    // - 20 = -2 down.
    EXPECT_EQ(mouse.wheel, 120);
    EXPECT_EQ(mouse.dx, 5);
    EXPECT_EQ(mouse.dy, -2);
    // motion and wheel are sums since the previous read
    ASSERT_EQ(in::GetMouseState(mouse), in::Ok);
    EXPECT_EQ(mouse.wheel, 0);
    EXPECT_EQ(mouse.dx, 0);
    EXPECT_EQ(mouse.buttons[0], 0x80);
    // The tap of button 1 was used up by the read before, while button 0 is still held and stays
    // 0x80.
    EXPECT_EQ(mouse.buttons[1], 0);
    int x, y;
    in::GetCursorPos(x, y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 18);
}

// The first button event since the last take keeps where the pointer was
// then, whatever motion follows before the take.
TEST_F(Input, TheFirstButtonEventKeepsItsPoint)
{
    // Values no pointer position here uses, so that a take with nothing to give can be seen to
    // leave x and y alone.
    int x = -1, y = -1;
    inject::MouseMove(10, 20);
    EXPECT_FALSE(in::TakeButtonPoint(x, y));
    EXPECT_EQ(x, -1);
    inject::MouseButton(0, true);
    inject::MouseMove(50, 60);
    inject::MouseButton(0, false);
    ASSERT_TRUE(in::TakeButtonPoint(x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(10, 20));
    // The release at (50, 60) was a button event too, but the press had already fixed the point,
    // and taking it leaves nothing for a second call.
    EXPECT_FALSE(in::TakeButtonPoint(x, y));
    in::GetCursorPos(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(50, 60));
    inject::MouseButton(1, true); // any button; a lost focus forgets it
    inject::FocusLost();
    EXPECT_FALSE(in::TakeButtonPoint(x, y));
    inject::FocusGained();
}

// A down of a button already down, or an up of one already up, is no press or
// release: it keeps no point, and the motion of a drag is seen at once.
TEST_F(Input, AButtonEventThatChangesNothingKeepsNoPoint)
{
    int x = -1, y = -1;
    inject::MouseMove(10, 20);
    inject::MouseButton(0, true);
    ASSERT_TRUE(in::TakeButtonPoint(x, y));
    // The button is already down and its point taken when the table starts. The rows are then down
    // again, up, up again and down, so the second and fourth change something and keep a point.
    const struct {
        bool down;
        int x; // where the pointer goes after the event
        bool kept;
    } events[] = {{true, 30, false}, {false, 40, true}, {false, 50, false}, {true, 60, true}};
    for (const auto& e : events) {
        SCOPED_TRACE(e.x);
        inject::MouseButton(0, e.down);
        inject::MouseMove(e.x, 20);
        EXPECT_EQ(in::TakeButtonPoint(x, y), e.kept);
    }
    inject::MouseButton(0, false);
}

TEST_F(Input, WheelSumSaturates)
{
    // Each call is 1073741823 notches, about 129 billion at 120 a notch. That is far past 32 bits,
    // so the sum has to stop at INT32_MAX; a wrapped one could turn the wheel the other way.
    inject::Wheel(INT32_MAX / 2);
    inject::Wheel(INT32_MAX / 2);
    in::MouseRecord mouse;
    ASSERT_EQ(in::GetMouseState(mouse), in::Ok);
    EXPECT_EQ(mouse.wheel, INT32_MAX);
}

TEST_F(Input, MoveFilterSwallowsOrAccepts)
{
    std::vector<std::pair<int, int>> seen;
    bool swallow = true;
    // Returning true swallows the move, so the position stays at (0, 0) although the filter was
    // called with (30, 40). The filter refers to local variables and must be replaced before they
    // go out of scope.
    in::SetMoveFilter([&](int x, int y) {
        seen.emplace_back(x, y);
        return swallow;
    });
    inject::MouseMove(30, 40);
    int x, y;
    in::GetCursorPos(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    swallow = false;
    inject::MouseMove(31, 41);
    in::GetCursorPos(x, y);
    EXPECT_EQ(x, 31);
    EXPECT_EQ(y, 41);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(30, 40));

    // the filter moves the pointer itself: its position wins
    in::SetMoveFilter([](int, int) {
        // The filter is called in the middle of a move, so SetCursorPos has to work from inside
        // it. The swallowed (50, 60) must not overwrite the position set here.
        in::SetCursorPos(100, 200);
        return true;
    });
    inject::MouseMove(50, 60);
    in::GetCursorPos(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    // Null takes the filter away, and moves reach the position again.
    in::SetMoveFilter(nullptr);
    inject::MouseMove(7, 8);
    in::GetCursorPos(x, y);
    EXPECT_EQ(x, 7);
}

TEST_F(Input, ClientMappingAppliesToPositions)
{
    // The first function is applied to positions from events, and the second is its inverse. A
    // move to (200, 100) reads as (100, 50), while a position given to SetCursorPos is already
    // mapped and reads back as it was set. Functions that do not undo each other would make it
    // drift.
    in::SetClientMapping([](int& x, int& y) { x /= 2; y /= 2; },
                         [](int& x, int& y) { x *= 2; y *= 2; });
    inject::MouseMove(200, 100);
    int x, y;
    in::GetCursorPos(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    in::SetCursorPos(30, 40);
    in::GetCursorPos(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
}

TEST_F(Input, ExclusiveMouseHidesTheSystemCursor)
{
    // A cursor has to be set first: with none, IsShown would be false anyway and the check for the
    // exclusive mouse would prove nothing.
    plat::cursor::SetCursor(plat::cursor::SystemArrow());
    EXPECT_TRUE(plat::cursor::IsShown());
    ASSERT_EQ(in::SetCooperativeLevel(Device::Mouse, true), in::Ok);
    EXPECT_TRUE(in::IsMouseExclusive());
    EXPECT_FALSE(plat::cursor::IsShown());
    inject::MouseMove(12, 13); // the position keeps being tracked
    int x, y;
    in::GetCursorPos(x, y);
    EXPECT_EQ(x, 12);
    // Leaving exclusive mode brings the same cursor back with no new SetCursor.
    ASSERT_EQ(in::SetCooperativeLevel(Device::Mouse, false), in::Ok);
    EXPECT_TRUE(plat::cursor::IsShown());
}

TEST_F(Input, SystemSettings)
{
    EXPECT_EQ(in::DoubleClickTime(), 500u);
    EXPECT_FALSE(in::AreMouseButtonsSwapped());

    // The variable is read again on later calls, so a change takes effect at once. Its text is
    // taken as hexadecimal, and the name is the id padded to eight digits: "0419" gives 0x419 and
    // "00000419".
    unsetenv("UMBR_KEYBOARD_LAYOUT");
    EXPECT_EQ(in::KeyboardLayoutId(), 0x409u);
    EXPECT_EQ(in::KeyboardLayoutName(), "00000409");
    setenv("UMBR_KEYBOARD_LAYOUT", "0419", 1);
    EXPECT_EQ(in::KeyboardLayoutId(), 0x419u);
    EXPECT_EQ(in::KeyboardLayoutName(), "00000419");
    // Words, a prefix without digits, nine digits, a minus sign and zero are all refused, and the
    // id falls back to 0x409.
    for (const char* bad : {"", "russian", "0x", "123456789", "-419", "0"}) {
        setenv("UMBR_KEYBOARD_LAYOUT", bad, 1);
        EXPECT_EQ(in::KeyboardLayoutId(), 0x409u) << bad;
    }
    // The variable still holds "0" from the loop, which gave 0x409, so the 0x419 read next comes
    // from this call.
    in::SetKeyboardLayoutId(0x419);
    EXPECT_EQ(in::KeyboardLayoutId(), 0x419u);
    unsetenv("UMBR_KEYBOARD_LAYOUT");
}

TEST_F(Input, LockKeysComeFromTheModifierState)
{
    inject::SetLockKeys(true, false, true);
    in::LockKeys locks = in::GetLockKeys();
    EXPECT_TRUE(locks.capsLock);
    EXPECT_FALSE(locks.numLock);
    EXPECT_TRUE(locks.scrollLock);
    // Turns each of the three flags around, so a flag stuck at one value fails in one of the two
    // rounds.
    inject::SetLockKeys(false, true, false);
    locks = in::GetLockKeys();
    EXPECT_FALSE(locks.capsLock);
    EXPECT_TRUE(locks.numLock);
    EXPECT_FALSE(locks.scrollLock);
    inject::SetLockKeys(false, false, false);
}

TEST_F(Input, EventPumpFeedsTheState)
{
    // CreateDevice put the listener on the pump.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    // This event goes through SDL's queue and not through the inject helpers, so it tests the path
    // from the pump to the listener.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_PRINTSCREEN;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    plat::events::Message m;
    // Emptying the queue is what hands the event to the listener; the messages themselves are not
    // needed.
    while (plat::events::PeekMessage(m)) {
    }
    EXPECT_TRUE(Down(in::key::PrintScreen));
    // SDL counts the users of a subsystem, so this pairs with the init above.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(Input, WarpsInsideARealWindow)
{
    plat::Window::Params params;
    params.width = 320;
    params.height = 240;
    params.hidden = true;
    std::unique_ptr<plat::Window> window = plat::Window::Create(params);
    if (!window)
        GTEST_SKIP() << plat::Window::Error();
    // a cursor is shown quietly even where SDL makes none
    testkit::cursors::Bytes file = testkit::cursors::MonoCursor(1, 1);
    plat::cursor::SetCursor(plat::cursor::CreateFromBytes(file));
    EXPECT_TRUE(plat::cursor::IsShown());

    int ox = 0, oy = 0;
    // Mapping the client corner (0, 0) gives its place on the screen, so the target below is
    // inside the window wherever it was put.
    in::ClientToScreen(ox, oy);
    in::SetMoveFilter([](int, int) { return true; });
    in::SetCursorPos(ox + 40, oy + 30);
    inject::MouseMove(100, 100); // swallowed: the pointer goes back
    plat::events::Message m;
    while (plat::events::PeekMessage(m)) {
    }
    int x, y;
    in::GetCursorPos(x, y);
    // Back in client coordinates the position is the (40, 30) that was set, and not the swallowed
    // (100, 100).
    in::ScreenToClient(x, y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
    // The filter and the cursor are dropped while the window still exists; it is destroyed at the
    // end of the test, before TearDown runs.
    in::SetMoveFilter(nullptr);
    plat::cursor::Reset();
}
