/*
 * Feeds injected keys, buttons, wheel turns and pointer moves to an aInputServer and checks what
 * it reports after each Update. The events go into the platform input layer, Update reads them
 * from there, and a screen mapping turns window pixels into game pixels. These layers are global,
 * so the fixture puts them back between tests. A test sets its screen or queues a device failure
 * first, then calls Make(), then alternates events with Frame(). The pinned clock moves only
 * through Frame(), which makes the double-click times exact.
 */
#include "umbr/kernel/aInputServer.h"

#include "platform/core/Clock.h"
#include "platform/window/Events.h"
#include "platform/input/Cursor.h"
#include "platform/input/Inject.h"
#include "platform/input/Input.h"
#include "platform/input/KeyTable.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace inject = plat::input::inject;
using S = aInputServer;

namespace {

aInputServer::Screen Windowed(int gameW, int gameH, int clientW, int clientH)
{
    aInputServer::Screen s;
    s.valid = true;
    s.gameWidth = gameW;
    s.gameHeight = gameH;
    s.clientWidth = clientW;
    s.clientHeight = clientH;
    return s;
}

// A 1024 x 768 game stretched to the height of a 1920 x 1080 desktop.
aInputServer::Screen WideScreen()
{
    // 1080 desktop lines show 768 game lines, so the scale is 768 / 1080 = 0.7111111. The picture
    // is then 1024 / 0.7111111 = 1440 pixels wide, which leaves (1920 - 1440) / 2 = 240 on each
    // side as the x offset.
    aInputServer::Screen s = Windowed(1024, 768, 1920, 1080);
    s.wideFullscreen = true;
    s.wideWidth = 1920;
    s.wideHeight = 1080;
    s.wideOffsetX = 240;
    s.wideOffsetY = 0;
    s.wideScale = 0.7111111f;
    return s;
}

class aInputServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::input::Reset();
        plat::cursor::Reset();
        plat::clock::Pin(5'000'000'000);
    }
    void TearDown() override
    {
        // The server goes first, while the mapping and the log are still there. Left to the
        // destructor it would outlive m_folder, which is declared after it and so destroyed
        // earlier.
        m_input.reset();
        aInputServer::SetScreenMapping(nullptr);
        plat::clock::Unpin();
        plat::input::Reset();
        plat::cursor::Reset();
    }

    void Make()
    {
        aInputServer::SetScreenMapping(std::make_shared<aInputServer::FixedScreen>(m_screen));
        m_input = std::make_unique<aInputServer>();
    }
    // One frame later.
    void Frame(int64_t ms = 16)
    {
        plat::clock::Advance(ms * 1'000'000);
        m_input->Update();
    }
    // The pointer to a window point, then a press and release of the left
    // button there.
    void Click(int x, int y, int64_t downMs)
    {
        // Each step gets its own frame, so the server sees the move, then Pressed, then Released.
        // With downMs 50 the call takes 16 + 16 + 50 = 82 ms and ends in the frame that reads the
        // release.
        inject::MouseMove(x, y);
        Frame();
        inject::MouseButton(S::Left, true);
        Frame();
        inject::MouseButton(S::Left, false);
        Frame(downMs);
    }

    aInputServer::Screen m_screen = Windowed(1024, 768, 1024, 768);
    std::unique_ptr<aInputServer> m_input;
    testkit::LogFolder m_folder;
    testkit::LogCapture& m_log = m_folder.log;
};

} // namespace

// Pressed lasts for the first frame a key is down and Released for the first frame it is up again.
// 0x39 is the number under which the server reports Space.
TEST_F(aInputServerTest, KeyHeldThreeFramesThenLetGo)
{
    Make();
    std::vector<int> seen;
    inject::KeyDown(plat::input::key::Space);
    for (int i = 0; i < 3; ++i) {
        Frame();
        seen.push_back(m_input->GetKeyState(0x39));
    }
    inject::KeyUp(plat::input::key::Space);
    Frame();
    seen.push_back(m_input->GetKeyState(0x39));
    Frame();
    seen.push_back(m_input->GetKeyState(0x39));
    EXPECT_EQ(seen, (std::vector<int>{S::Pressed, S::Held, S::Held, S::Released, S::Up}));
}

// Keys are asked for by keyboard number: 184 is right Alt, 56 left Alt, 28 Enter and 183 Print
// Screen. The two Alt keys must stay apart. Numbers outside 0 to 255 read as Up.
TEST_F(aInputServerTest, AltEnterAndPrintScreenByNumber)
{
    Make();
    inject::KeyDown(plat::input::key::RightAlt);
    Frame();
    inject::KeyDown(plat::input::key::Enter);
    inject::KeyDown(plat::input::key::PrintScreen);
    Frame();
    EXPECT_TRUE(m_input->IsKeyDown(184));
    EXPECT_FALSE(m_input->IsKeyDown(56));
    EXPECT_EQ(m_input->GetKeyState(184), S::Held);
    EXPECT_EQ(m_input->GetKeyState(28), S::Pressed);
    EXPECT_EQ(m_input->GetKeyState(183), S::Pressed);
    EXPECT_TRUE(m_input->IsAnyKeyPressed());
    Frame();
    EXPECT_FALSE(m_input->IsAnyKeyPressed());
    EXPECT_TRUE(m_input->IsKeyDown(28));
    EXPECT_EQ(m_input->GetKeyState(-1), S::Up);
    EXPECT_EQ(m_input->GetKeyState(256), S::Up);
}

// The wheel counts 120 for a notch and only in the frame that read it: 3 notches give 360, one
// back gives -120, and a frame without a turn gives 0.
TEST_F(aInputServerTest, MouseButtonsAndWheel)
{
    Make();
    inject::MouseMove(10, 10);
    inject::MouseButton(S::Right, true);
    inject::Wheel(3);
    Frame();
    EXPECT_EQ(m_input->GetMouseButtonState(S::Right), S::Pressed);
    EXPECT_TRUE(m_input->IsAnyMouseButtonPressed());
    EXPECT_EQ(m_input->GetWheel(), 360);
    inject::Wheel(-1);
    Frame();
    EXPECT_EQ(m_input->GetMouseButtonState(S::Right), S::Held);
    EXPECT_TRUE(m_input->IsMouseButtonDown(S::Right));
    EXPECT_FALSE(m_input->IsAnyMouseButtonPressed());
    EXPECT_EQ(m_input->GetWheel(), -120);
    Frame();
    EXPECT_EQ(m_input->GetWheel(), 0);
    inject::MouseButton(S::Right, false);
    Frame();
    EXPECT_EQ(m_input->GetMouseButtonState(S::Right), S::Released);
}

// The second press makes the double click as soon as it goes down, timed from the release of the
// first. Click() ends in the frame of that release, so Frame(400) is the whole gap.
TEST_F(aInputServerTest, DoubleClickWithinTheTime)
{
    Make();
    Click(100, 100, 50);
    EXPECT_FALSE(m_input->IsDoubleClick(S::Left));
    inject::MouseButton(S::Left, true);
    Frame(400); // 400 ms after the first release
    EXPECT_TRUE(m_input->IsDoubleClick(S::Left));
    EXPECT_FALSE(m_input->IsDoubleClick(S::Right));
    Frame();
    EXPECT_FALSE(m_input->IsDoubleClick(S::Left)); // one frame only
}

// The time limit is exclusive, so exactly 500 ms is too late. In the second half the press comes
// 50 + 50 = 100 ms after the release, well in time, so only the distance can rule it out.
TEST_F(aInputServerTest, NoDoubleClickWhenLateOrMoved)
{
    Make();
    Click(100, 100, 50);
    inject::MouseButton(S::Left, true);
    Frame(500); // the full double-click time after the release
    EXPECT_FALSE(m_input->IsDoubleClick(S::Left));
    inject::MouseButton(S::Left, false);
    Frame();

    Click(300, 300, 50);
    inject::MouseMove(320, 300); // 20 pixels away
    Frame(50);
    inject::MouseButton(S::Left, true);
    Frame(50);
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Pressed);
    EXPECT_FALSE(m_input->IsDoubleClick(S::Left));
}

// A press and its release between two frames (a short click, a touchpad tap,
// a tapped key): pressed in the next frame, released in the one after.
TEST_F(aInputServerTest, TapsBetweenTwoFramesAreSeen)
{
    struct Case {
        const char* name;
        void (*down)();
        void (*up)();
        int32_t (*state)(const aInputServer&);
    };
    const Case cases[] = {
        {"left button", [] { inject::MouseButton(S::Left, true); }, [] { inject::MouseButton(S::Left, false); },
         [](const aInputServer& in) { return in.GetMouseButtonState(S::Left); }},
        {"right button", [] { inject::MouseButton(S::Right, true); }, [] { inject::MouseButton(S::Right, false); },
         [](const aInputServer& in) { return in.GetMouseButtonState(S::Right); }},
        {"middle button", [] { inject::MouseButton(S::Middle, true); },
         [] { inject::MouseButton(S::Middle, false); },
         [](const aInputServer& in) { return in.GetMouseButtonState(S::Middle); }},
        {"escape", [] { inject::KeyDown(plat::input::key::Escape); },
         [] { inject::KeyUp(plat::input::key::Escape); },
         [](const aInputServer& in) { return in.GetKeyState(1); }},
        {"enter", [] { inject::KeyDown(plat::input::key::Enter); }, [] { inject::KeyUp(plat::input::key::Enter); },
         [](const aInputServer& in) { return in.GetKeyState(28); }},
    };
    Make();
    inject::MouseMove(100, 100);
    Frame();
    for (const Case& c : cases) {
        // Both events wait for the same Update. If it took only the last state of the button the
        // tap would vanish, so the release has to be held back for the next frame.
        c.down();
        c.up();
        std::vector<int32_t> seen;
        for (int i = 0; i < 3; ++i) {
            Frame();
            seen.push_back(c.state(*m_input));
        }
        EXPECT_EQ(seen, (std::vector<int32_t>{S::Pressed, S::Released, S::Up})) << c.name;
    }
    // a key held over the read is still held; its release is seen once
    inject::KeyDown(plat::input::key::Space);
    Frame();
    Frame();
    EXPECT_EQ(m_input->GetKeyState(0x39), S::Held);
    inject::KeyUp(plat::input::key::Space);
    Frame();
    EXPECT_EQ(m_input->GetKeyState(0x39), S::Released);
}

// Button events wait their turn, wheel turns do not. The second tap is injected while the first
// release is still waiting, so the next frame reports only that release, yet already sums both new
// turns to 2 * 120 = 240. The second press follows a frame later and makes the double click, with
// the wheel back at 0.
TEST_F(aInputServerTest, TwoTapsMakeADoubleClickAndTheWheelStillSums)
{
    Make();
    inject::MouseMove(100, 100);
    Frame();
    inject::MouseButton(S::Left, true);
    inject::MouseButton(S::Left, false);
    inject::Wheel(1);
    Frame();
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Pressed);
    EXPECT_FALSE(m_input->IsDoubleClick(S::Left));
    EXPECT_EQ(m_input->GetWheel(), 120);
    inject::MouseButton(S::Left, true);
    inject::MouseButton(S::Left, false);
    inject::Wheel(1);
    inject::Wheel(1);
    Frame(100);
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Released);
    EXPECT_EQ(m_input->GetWheel(), 240);
    Frame(100);
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Pressed);
    EXPECT_TRUE(m_input->IsDoubleClick(S::Left));
    EXPECT_EQ(m_input->GetWheel(), 0);
}

// Tests the mapping alone, without a server. A window scales by game size over client size: -8 *
// 1024 / 800 is -10.24 and gives -10. The wide screen takes off the offset first: (1679 - 240) *
// 0.7111111 is 1023.3 and gives 1023, the last game column.
TEST_F(aInputServerTest, MappingCases)
{
    struct Case {
        aInputServer::Screen screen;
        int clientX, clientY, gameX, gameY;
    };
    const Case cases[] = {
        {Windowed(1024, 768, 1024, 768), 100, 50, 100, 50},
        {Windowed(1024, 768, 512, 384), 100, 50, 200, 100},
        {Windowed(1024, 768, 512, 384), 511, 383, 1022, 766},
        {Windowed(1024, 768, 800, 600), -8, 0, -10, 0}, // not clamped
        {WideScreen(), 240, 0, 0, 0},
        {WideScreen(), 1679, 1079, 1023, 767},
        {WideScreen(), 960, 540, 512, 384},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        S::FixedScreen(c.screen).ClientToGame(c.clientX, c.clientY, x, y);
        EXPECT_EQ(x, c.gameX) << c.clientX;
        EXPECT_EQ(y, c.gameY) << c.clientY;
    }
    // and back
    int cx = 0, cy = 0;
    S::FixedScreen(Windowed(1024, 768, 512, 384)).GameToClient(200, 100, cx, cy);
    EXPECT_EQ(cx, 100);
    EXPECT_EQ(cy, 50);
    S::FixedScreen(WideScreen()).GameToClient(0, 0, cx, cy);
    EXPECT_EQ(cx, 240);
    // The way back has to round: 1023 / 0.7111111 + 240 is 1678.6 and must give 1679. Cutting off
    // the fraction would miss the pixel that the table above maps to 1023.
    S::FixedScreen(WideScreen()).GameToClient(1023, 767, cx, cy);
    EXPECT_EQ(cx, 1679);
    EXPECT_EQ(cy, 1079);
    aRect area;
    // On the wide screen the area is the whole desktop, side bars included; in a window it is the
    // game size, whatever the client size.
    EXPECT_TRUE(S::FixedScreen(WideScreen()).GetGameArea(area));
    EXPECT_EQ(area, aRect(0, 0, 1920, 1080));
    EXPECT_TRUE(S::FixedScreen(Windowed(1024, 768, 512, 384)).GetGameArea(area));
    EXPECT_EQ(area, aRect(0, 0, 1024, 768));
    EXPECT_FALSE(S::FixedScreen(aInputServer::Screen{}).GetGameArea(area));
    // a window without client area keeps the old position
    int x = 7, y = 8;
    S::FixedScreen(Windowed(1024, 768, 0, 0)).ClientToGame(5, 5, x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

TEST_F(aInputServerTest, MouseInGamePixelsForAScaledWindow)
{
    m_screen = Windowed(1024, 768, 512, 384);
    Make();
    inject::MouseMove(100, 50);
    Frame();
    int x, y;
    m_input->GetMousePos(x, y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);

    m_input->SetMousePos(300, 600);
    m_input->GetMousePos(x, y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 600);
    int cx, cy;
    // The platform's pointer has to move as well, to 300 / 2 = 150 and 600 / 2 = 300. Otherwise
    // the next Update would read the old place and undo the call, which the last Frame() checks.
    plat::input::GetCursorPos(cx, cy);
    plat::input::ScreenToClient(cx, cy);
    EXPECT_EQ(cx, 150);
    EXPECT_EQ(cy, 300);
    Frame();
    m_input->GetMousePos(x, y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 600);
}

// The offset works in both directions: 1679 is 1439 pixels into the picture and gives game column
// 1023, and game 0, 0 puts the pointer on desktop 240, 0, the left edge of the picture.
TEST_F(aInputServerTest, MouseInGamePixelsForWideScreen)
{
    m_screen = WideScreen();
    Make();
    inject::MouseMove(1679, 540);
    Frame();
    int x, y;
    m_input->GetMousePos(x, y);
    EXPECT_EQ(x, 1023);
    EXPECT_EQ(y, 384);
    m_input->SetMousePos(0, 0);
    int cx, cy;
    plat::input::GetCursorPos(cx, cy);
    EXPECT_EQ(cx, 240);
    EXPECT_EQ(cy, 0);
}

// Only the press depends on the pointer's place. Window x 600 is game x 1200, past the width of
// 1024, so the button reads Up there however long it is held. The later release counts outside as
// well, or the button would stay stuck down.
TEST_F(aInputServerTest, PressOutsideTheGameAreaIsNotSeen)
{
    m_screen = Windowed(1024, 768, 512, 384);
    Make();
    inject::MouseMove(600, 10); // game x 1200
    Frame();
    inject::MouseButton(S::Left, true);
    Frame();
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Up);
    Frame();
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Up);

    // held into the picture it is seen there at once; a release anywhere is seen
    inject::MouseMove(10, 10);
    Frame();
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Pressed);
    inject::MouseMove(600, 10);
    Frame();
    inject::MouseButton(S::Left, false);
    Frame();
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Released);
}

// The pointer jumps and the button goes down before the next frame: the
// press is judged where it landed, not where the pointer was.
TEST_F(aInputServerTest, APressThatCameWithAJumpIsSeenWhereItLanded)
{
    m_screen = Windowed(1024, 768, 512, 384);
    Make();
    const struct {
        int fromX, toX; // window x, 512 wide
        int seen;
    } cases[] = {{600, 10, S::Pressed}, {10, 600, S::Up}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromX);
        inject::MouseMove(c.fromX, 10);
        Frame();
        inject::MouseMove(c.toX, 10);
        inject::MouseButton(S::Left, true);
        Frame();
        EXPECT_EQ(m_input->GetMouseButtonState(S::Left), c.seen);
        // The first frame takes a seen press to Released, the second to Up, so the next case
        // starts without a button down.
        inject::MouseButton(S::Left, false);
        Frame();
        Frame();
    }
}

// A press, the motion after it and its release within one frame: the frame
// sees the press where it was made, the next the release where the pointer went.
TEST_F(aInputServerTest, APressAndTheMotionAfterItInOneFrameAreSeenInTurn)
{
    Make();
    inject::MouseMove(100, 100);
    Frame();
    inject::MouseButton(S::Left, true);
    inject::MouseMove(400, 300);
    inject::MouseButton(S::Left, false);
    const struct {
        int x, y, state;
    } frames[] = {{100, 100, S::Pressed}, {400, 300, S::Released}, {400, 300, S::Up}};
    // The first Update stops after the press and leaves the motion and the release for the second.
    // Taking all the motion at once would report the press at 400, 300.
    for (const auto& f : frames) {
        Frame();
        int x = 0, y = 0;
        m_input->GetMousePos(x, y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(f.x, f.y));
        EXPECT_EQ(m_input->GetMouseButtonState(S::Left), f.state);
    }
}

// The button is down throughout. The first InitMouse call hides the cursor and leaves the button
// Pressed, so it turns Held in the next frame. The second shows the cursor and clears the button
// to Up without a release.
TEST_F(aInputServerTest, ExclusiveMouseHidesTheCursorAndKeepsTracking)
{
    Make();
    EXPECT_TRUE(m_input->IsNonExclusive());
    plat::cursor::SetCursor(plat::cursor::SystemArrow());
    inject::MouseButton(S::Left, true);
    Frame();
    m_input->InitMouse(false, false);
    EXPECT_TRUE(m_input->IsMouseExclusive());
    EXPECT_TRUE(plat::input::IsMouseExclusive());
    EXPECT_FALSE(plat::cursor::IsShown());
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Pressed); // state kept
    inject::MouseMove(33, 44);
    Frame();
    int x, y;
    m_input->GetMousePos(x, y);
    EXPECT_EQ(x, 33);
    EXPECT_EQ(y, 44);
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Held);

    m_input->InitMouse(true, true);
    EXPECT_FALSE(m_input->IsMouseExclusive());
    EXPECT_TRUE(plat::cursor::IsShown());
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Up); // cleared
}

// A failed read counts as everything up, so a key held when the focus goes cannot stay stuck. The
// new Enter is seen one frame later, which shows that the keyboard was acquired again.
TEST_F(aInputServerTest, LostFocusReadsAsKeysUpAndReacquires)
{
    Make();
    inject::KeyDown(plat::input::key::Enter);
    Frame();
    inject::FocusLost();
    Frame();
    EXPECT_EQ(m_input->GetKeyState(28), S::Released);
    EXPECT_TRUE(m_log.HasLine("aInputServer. Keyboard GetDeviceState failed (DIERR_INPUTLOST)"));
    EXPECT_TRUE(m_log.HasLine("aInputServer. Mouse GetDeviceState failed (DIERR_INPUTLOST)"));
    inject::KeyDown(plat::input::key::Enter);
    Frame();
    EXPECT_EQ(m_input->GetKeyState(28), S::Pressed);

    // Two failures for one frame: the read reports the device as not acquired, and the attempt to
    // acquire it fails too. Enter is still down, yet it reads Released.
    plat::input::test::FailNext(plat::input::Device::Keyboard, plat::input::test::Call::Read,
                                plat::input::NotAcquired);
    plat::input::test::FailNext(plat::input::Device::Keyboard, plat::input::test::Call::Acquire,
                                plat::input::Fail);
    Frame();
    EXPECT_EQ(m_input->GetKeyState(28), S::Released);
    EXPECT_TRUE(m_log.HasLine("aInputServer. Keyboard Acquire failed (E_FAIL)"));
}

// The failure is queued before Make(), as the constructor creates the devices. Without a mouse the
// position stays 0, 0, even after SetMousePos. x and y start at -1 to prove that GetMousePos
// writes them.
TEST_F(aInputServerTest, WithoutAMouseDevice)
{
    plat::input::test::FailNext(plat::input::Device::Mouse, plat::input::test::Call::Create,
                                plat::input::Fail);
    Make();
    EXPECT_TRUE(m_log.HasLine("aInputServer. Mouse CreateDevice failed (E_FAIL)"));
    inject::MouseMove(50, 60);
    inject::MouseButton(S::Left, true);
    Frame();
    int x = -1, y = -1;
    m_input->GetMousePos(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Up);
    m_input->SetMousePos(10, 10);
    m_input->GetMousePos(x, y);
    EXPECT_EQ(x, 0);
}

TEST_F(aInputServerTest, NoApplicationIsLogged)
{
    Make();
    EXPECT_TRUE(m_log.HasLine("aInputServer. aApplication object not created!"));
}

// While the application is minimized Update leaves the keyboard alone but still follows the
// pointer. Escape, still down at OnRestore, counts as a new press in the first frame after it.
TEST_F(aInputServerTest, InactiveApplicationSkipsDevicesButTracksThePointer)
{
    aApplication app;
    Make();
    EXPECT_FALSE(m_log.HasFragment("aApplication object not created"));
    app.OnMinimize();
    inject::KeyDown(plat::input::key::Escape);
    inject::MouseMove(70, 80);
    Frame();
    EXPECT_EQ(m_input->GetKeyState(1), S::Up);
    int x, y;
    m_input->GetMousePos(x, y);
    EXPECT_EQ(x, 70);
    app.OnRestore();
    Frame();
    EXPECT_EQ(m_input->GetKeyState(1), S::Pressed);
    // app is a local and is gone before TearDown runs, so the server has to be destroyed here.
    m_input.reset();
}

TEST_F(aInputServerTest, SetSystemCursorAsksTheWindow)
{
    int asked = 0;
    plat::events::SetWindowProc([&](plat::events::Msg msg, uint64_t, int64_t) {
        if (msg == plat::events::Msg::SetCursor)
            ++asked;
        return int64_t{1};
    });
    Make();
    EXPECT_EQ(asked, 1); // the constructor refreshes the cursor
    m_input->SetSystemCursor(S::ArrowCursor);
    EXPECT_EQ(asked, 2);
    // The handler refers to the local counter, so it has to be removed before the test returns.
    plat::events::SetWindowProc(nullptr);
}

namespace {
struct FakeGraphServer : aGraphServerInterface {
    uint16_t GetRefreshRate() const override { return 60; }
    bool IsFullscreen() const override { return true; }
    bool IsVSync() const override { return false; }
    void setFullscreen(bool) override {}
    void saveScreenshot(const std::string&, const std::string&) override {}
    int GetGameWidth() const override { return 800; }
    int GetGameHeight() const override { return 600; }
    bool IsCursorShown() const override { return true; }
    void ApplyCursor() override {}
};
} // namespace

// With no mapping the pointer is reported in window pixels, so 900 comes back unscaled. The press
// is still judged against a game area, now the graph server's 800 x 600, and 900 lies outside it.
TEST_F(aInputServerTest, WithoutAMappingTheApplicationsSizesAreUsed)
{
    aApplication app;
    FakeGraphServer gfx;
    app.SetGraphServer(&gfx);
    m_input = std::make_unique<aInputServer>(); // no mapping installed
    inject::MouseMove(900, 20);                 // outside the 800 x 600 game
    Frame();
    int x, y;
    m_input->GetMousePos(x, y);
    EXPECT_EQ(x, 900);
    EXPECT_EQ(y, 20);
    inject::MouseButton(S::Left, true);
    Frame();
    EXPECT_EQ(m_input->GetMouseButtonState(S::Left), S::Up);
    // The server goes before the application, and the application lets go of gfx in time, since
    // gfx is declared after app and destroyed before it.
    m_input.reset();
    app.SetGraphServer(nullptr);
}
