#pragma once
#include "platform/window/X11Fullscreen.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace plat {

// The game's one window. Creating it starts SDL's video subsystem; the window
// registers itself as the process's current window for the event pump.
class Window {
public:
    struct Params {
        std::string title;
        int width = 800;
        int height = 600;
        bool bordered = true;
        bool alwaysOnTop = false;
        bool fullscreen = false; // desktop-size borderless full screen
        bool hidden = false;
    };

    // Null when SDL cannot make the window; Error() then tells why.
    static std::unique_ptr<Window> Create(const Params& params);
    static std::string Error();
    // The window created last and still alive, or null.
    static Window* Current();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // For other platform code (the frame presenter): the SDL window itself.
    SDL_Window* Native() const { return m_window; }
    uint32_t Id() const;

    void SetTitle(const std::string& title);
    std::string Title() const;
    // The window's icon from ARGB pixels (0xAARRGGBB, rows top to bottom);
    // false when the picture is empty or SDL cannot take it.
    bool SetIcon(const uint32_t* argb, int width, int height);
    void SetSize(int width, int height);
    void GetSize(int& width, int& height) const;
    void SetBordered(bool bordered);
    void SetAlwaysOnTop(bool onTop);
    // Switches between a desktop-size full-screen window and the normal window.
    bool SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;

    void Show();
    void Hide();
    void Minimize();
    void Restore();
    void Raise();
    bool IsMinimized() const;
    // True on drivers without a window system (offscreen, dummy): nothing else can hold the focus.
    bool HasFocus() const;

    // Refresh rate of the display the window is on; 0 when unknown.
    int RefreshRate() const;

    // The system arrow cursor, shown or hidden.
    static void ShowArrowCursor();
    static void HideCursor();

private:
    explicit Window(SDL_Window* window) : m_window(window) {}
    // Full screen made by hand where no window manager does it (bare X).
    void coverDisplay();

    SDL_Window* m_window;
    // Where the window goes back to when that full screen ends.
    bool m_coveredByHand = false;
    x11::Geometry m_windowed;
};

// Usable desktop area of the first display (without panels); zero when unknown.
struct WorkArea {
    int x = 0, y = 0, width = 0, height = 0;
};
WorkArea DesktopWorkArea();

} // namespace plat
