/*
 * Wraps one SDL window and keeps a pointer to the latest one for code that needs the current
 * window. Create and the destructor pair the start and stop of SDL's video subsystem, so each
 * window holds one reference to it. Most methods pass straight to SDL; the full-screen ones also
 * call the X11 helpers, which stretch the window themselves where no window manager would. For
 * that case the object remembers the windowed geometry until full screen ends.
 */
#include "platform/window/Window.h"
#include "platform/window/X11Connection.h"

#include <SDL.h>

#include <climits>
#include <cstring>

namespace plat {
namespace {
Window* g_current = nullptr;

// Video drivers without a window system: no other window can take the focus,
// and SDL never gives one to ours.
bool WithoutWindowSystem()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The renderer the presenter makes first is SDL's OpenGL one. A window made
// without OpenGL is replaced by a new native window when that renderer is
// made: on a desktop the first window flashes and leaves the taskbar.
bool RendererWantsOpenGl()
{
    if (WithoutWindowSystem())
        return false; // frames stay in memory there: no renderer is made
    // A render driver named by the hint decides; without one, the first driver in SDL's list does.
    // The match is exact, so "opengles2" does not count as "opengl".
    if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER); hint && *hint)
        return std::strcmp(hint, "opengl") == 0;
    SDL_RendererInfo info;
    return SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &info) == 0 && info.name &&
           std::strcmp(info.name, "opengl") == 0;
}
} // namespace

std::unique_ptr<Window> Window::Create(const Params& params)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    Uint32 flags = 0;
    if (!params.bordered)
        flags |= SDL_WINDOW_BORDERLESS;
    if (params.alwaysOnTop)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (params.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= params.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* w = nullptr;
    if (RendererWantsOpenGl())
        w = SDL_CreateWindow(params.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, params.width,
                             params.height, flags | SDL_WINDOW_OPENGL);
    if (!w) // no OpenGL here: the presenter falls back to a renderer without it
        w = SDL_CreateWindow(params.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, params.width,
                             params.height, flags);
    if (!w) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Done once the window exists, when the video driver in use is known.
    x11::EndProcessOnLostDisplay();
    std::unique_ptr<Window> window(new Window(w));
    // Has an effect only if the window was made full screen and visible; a hidden one is covered
    // later, by Show.
    window->coverDisplay();
    g_current = window.get();
    return window;
}

std::string Window::Error() { return SDL_GetError(); }
Window* Window::Current() { return g_current; }

Window::~Window()
{
    // A newer window may have taken the place already, and it must stay current.
    if (g_current == this)
        g_current = nullptr;
    // The window goes before the video subsystem it depends on.
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t Window::Id() const { return SDL_GetWindowID(m_window); }
void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(m_window, title.c_str()); }
std::string Window::Title() const { return SDL_GetWindowTitle(m_window); }

bool Window::SetIcon(const uint32_t* argb, int width, int height)
{
    // Each row takes width * 4 bytes, and the limit keeps that product within int: 536870911 is
    // the widest picture accepted.
    if (!argb || width <= 0 || height <= 0 || width > INT_MAX / 4)
        return false;
    // SDL only reads the pixels: it keeps its own copy of the icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
    return true;
}

void Window::SetSize(int width, int height)
{
    // While the window is stretched by hand, the new size also becomes the one to return to; the
    // remembered position stays.
    if (m_coveredByHand) {
        m_windowed.width = width;
        m_windowed.height = height;
    }
    SDL_SetWindowSize(m_window, width, height);
}
void Window::GetSize(int& width, int& height) const { SDL_GetWindowSize(m_window, &width, &height); }
void Window::SetBordered(bool bordered) { SDL_SetWindowBordered(m_window, bordered ? SDL_TRUE : SDL_FALSE); }
void Window::SetAlwaysOnTop(bool onTop) { SDL_SetWindowAlwaysOnTop(m_window, onTop ? SDL_TRUE : SDL_FALSE); }

// SDL switches first, because RestoreWindowed refuses to act while the full-screen flag is set. If
// SDL fails, the remembered geometry is kept for a later attempt.
bool Window::SetFullscreen(bool fullscreen)
{
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    if (fullscreen) {
        coverDisplay();
    } else if (m_coveredByHand) {
        m_coveredByHand = false;
        x11::RestoreWindowed(m_window, m_windowed);
    }
    return true;
}

// CoverDisplay returns false when the window already fills the display, so a repeated call cannot
// overwrite the remembered windowed geometry with the full-screen one.
void Window::coverDisplay()
{
    x11::Geometry before;
    if (x11::CoverDisplay(m_window, before)) {
        m_coveredByHand = true;
        m_windowed = before;
    }
}

bool Window::IsFullscreen() const
{
    // The constant has more than one bit and includes SDL_WINDOW_FULLSCREEN, so a plain nonzero
    // test would also accept a full screen that changes the display mode.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// Covering comes after showing, as a window still flagged hidden is left alone.
void Window::Show()
{
    SDL_ShowWindow(m_window);
    coverDisplay();
}
void Window::Hide() { SDL_HideWindow(m_window); }
void Window::Minimize() { SDL_MinimizeWindow(m_window); }
void Window::Restore() { SDL_RestoreWindow(m_window); }
void Window::Raise() { SDL_RaiseWindow(m_window); }
bool Window::IsMinimized() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0; }
bool Window::HasFocus() const
{
    // SDL's focus flag is not set on these drivers, so testing it would leave the game looking
    // inactive for good.
    if (WithoutWindowSystem())
        return true;
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

int Window::RefreshRate() const
{
    int display = SDL_GetWindowDisplayIndex(m_window);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

void Window::ShowArrowCursor()
{
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_ShowCursor(SDL_ENABLE);
}

void Window::HideCursor() { SDL_ShowCursor(SDL_DISABLE); }

// SDL counts subsystem starts, so this start and stop leave an open window's video running, yet
// the call also works before a window exists.
WorkArea DesktopWorkArea()
{
    WorkArea area;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return area;
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) == 0)
        area = {r.x, r.y, r.w, r.h};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return area;
}

} // namespace plat
