#pragma once
#include "platform/input/Input.h"
#include "umbr/kernel/aInputServerInterface.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aTimer.h"

#include <cstdint>
#include <memory>
#include <vector>

// Keyboard and mouse, sampled once per frame. Every key and mouse button has
// one of four states (Up, Released this frame, Pressed this frame, Held); the
// mouse position is kept in game-screen pixels. The game builds one after the
// graphics server and hands it to aApplication::SetInputServer, which owns it.
class aInputServer : public aInputServerInterface {
public:
    enum Button { Left = 0, Right = 1, Middle = 2 };
    static constexpr int NumKeys = 256;
    static constexpr int NumButtons = 3;
    static constexpr int ArrowCursor = 32512;

    // What the input server needs of the graphics server: the mapping between
    // window client pixels and game pixels, and where a press counts.
    class ScreenMapping {
    public:
        virtual ~ScreenMapping() = default;
        virtual void ClientToGame(int clientX, int clientY, int& x, int& y) const = 0;
        virtual void GameToClient(int x, int y, int& clientX, int& clientY) const = 0;
        // False when presses count everywhere.
        virtual bool GetGameArea(aRect& area) const = 0;
    };
    // The mapping all input servers use (the graphics server installs its
    // own); null goes back to FixedScreen over the sizes of the application's
    // graphics server and window (windowed and full screen, no wide screen).
    static void SetScreenMapping(std::shared_ptr<const ScreenMapping> mapping);

    // Sizes for the mapping arithmetic.
    struct Screen {
        bool valid = false; // false: no graphics server, client = game pixels
        int gameWidth = 0;
        int gameHeight = 0;
        int clientWidth = 0;
        int clientHeight = 0;
        bool wideFullscreen = false; // wide-screen mode in full screen
        int wideWidth = 0;
        int wideHeight = 0;
        int wideOffsetX = 0;
        int wideOffsetY = 0;
        float wideScale = 1.f;
    };
    // The mapping arithmetic over fixed sizes.
    class FixedScreen : public ScreenMapping {
    public:
        explicit FixedScreen(const Screen& screen) : m_screen(screen) {}
        void ClientToGame(int clientX, int clientY, int& x, int& y) const override;
        void GameToClient(int x, int y, int& clientX, int& clientY) const override;
        bool GetGameArea(aRect& area) const override;

    private:
        Screen m_screen;
    };

    // The application's input server, or none.
    static aInputServer* Get();

    aInputServer();
    ~aInputServer() override;
    aInputServer(const aInputServer&) = delete;
    aInputServer& operator=(const aInputServer&) = delete;

    // (Re)creates the mouse, shared with the system or held exclusively (the
    // system cursor hidden; the position is still tracked).
    void InitMouse(bool nonExclusive, bool clearState);
    // Once per frame.
    void Update() override;

    void GetMousePos(int& x, int& y) const;
    // Moves the mouse to a game-screen point.
    void SetMousePos(int x, int y);

    bool IsKeyDown(int key) const;
    bool IsMouseButtonDown(int button) const;
    bool IsAnyKeyPressed() const;
    bool IsAnyMouseButtonPressed() const;

    int GetKeyState(int key) const override;
    // The frame's key presses and releases in the order they came (a key
    // pressed twice within the frame is there twice).
    const std::vector<plat::input::KeyEvent>& GetKeyEvents() const { return m_keyEvents; }
    int32_t GetMouseButtonState(int button) const;
    // True in the one frame that completed a double click.
    bool IsDoubleClick(int button) const;
    // Wheel motion of the frame, 120 per notch.
    int32_t GetWheel() const { return m_mouseState.wheel; }
    // Mouse motion of the frame (0, 0 when it did not move).
    void GetMouseMove(int32_t& dx, int32_t& dy) const
    {
        dx = m_mouseState.dx;
        dy = m_mouseState.dy;
    }
    bool IsNonExclusive() const { return m_nonExclusive; }
    bool IsMouseExclusive() const override { return !m_nonExclusive; }

    // Asks the window to show its cursor again (callers pass ArrowCursor).
    void SetSystemCursor(int cursorId);

private:
    struct DoubleClick {
        bool doubleClick = false;
        bool armed = false; // the first click was released
        int32_t time = -1;  // ms since the first press or release; -1 idle
        int32_t x = 0;
        int32_t y = 0;
    };

    static int32_t Next(int32_t state, bool down);
    void ClearMouse();
    void UpdateKeyboard();
    void UpdateMouse(const ScreenMapping& mapping);
    void UpdateDoubleClicks();
    void UpdatePosition(const ScreenMapping& mapping);
    void RefreshCursor();

    bool m_keyboard = false; // keyboard device made
    bool m_mouse = false;    // mouse device made
    int32_t m_keys[NumKeys] = {};
    int32_t m_buttons[NumButtons] = {};
    DoubleClick m_doubleClicks[NumButtons];
    uint8_t m_keyboardState[NumKeys] = {};
    std::vector<plat::input::KeyEvent> m_keyEvents;
    plat::input::MouseRecord m_mouseState;
    bool m_nonExclusive = true;
    int32_t m_mouseX = 0;
    int32_t m_mouseY = 0;
    aTimer m_doubleClickTimer;
};
