#include "platform/gfx/Presenter.h"

#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace plat::gfx {
namespace {
// Through the game's window when it is ours: it also makes full screen cover
// the display where no window manager does.
bool SwitchFullscreen(SDL_Window* window, bool fullscreen)
{
    if (Window* owner = Window::Current(); owner && owner->Native() == window)
        return owner->SetFullscreen(fullscreen);
    return SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}
} // namespace

std::unique_ptr<Presenter> Presenter::Create(SDL_Window* window, bool vsync, std::string& error)
{
    if (!window) {
        error = "no window";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Offscreen and dummy video have no display: frames stay in memory (their
    // window framebuffers also leak inside SDL).
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    SDL_Renderer* renderer = nullptr;
    if (!headless) {
        renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        if (!renderer)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            error = SDL_GetError();
            return nullptr;
        }
    }
    std::unique_ptr<Presenter> p(new Presenter(window, renderer));
    p->m_vsync = vsync;
    return p;
}

Presenter::Presenter(SDL_Window* window, SDL_Renderer* renderer) : m_window(window), m_renderer(renderer) {}

Presenter::~Presenter()
{
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
}

bool Presenter::Apply(const PresentParams& params)
{
    if (params.windowed) {
        SwitchFullscreen(m_window, false);
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowAlwaysOnTop(m_window, params.topMost ? SDL_TRUE : SDL_FALSE);
        const Rect& r = params.windowRect;
        if (!r.Empty()) {
            SDL_SetWindowSize(m_window, r.width, r.height);
            SDL_SetWindowPosition(m_window, r.x, r.y);
        }
    } else {
        SDL_SetWindowAlwaysOnTop(m_window, params.topMost ? SDL_TRUE : SDL_FALSE);
        if (!SwitchFullscreen(m_window, true))
            return false;
    }
    if (params.vsync != m_vsync && m_renderer) {
        SDL_RenderSetVSync(m_renderer, params.vsync ? 1 : 0);
        m_vsync = params.vsync;
    }
    return true;
}

bool Presenter::Present(const Texture& frame)
{
    if (!m_renderer)
        return true;
    const int w = frame.Width(), h = frame.Height();
    if (!m_texture || m_textureWidth != w || m_textureHeight != h) {
        if (m_texture)
            SDL_DestroyTexture(m_texture);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!m_texture)
            return false;
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
        m_textureWidth = w;
        m_textureHeight = h;
    }
    if (SDL_UpdateTexture(m_texture, nullptr, frame.Texels(), w * 4) != 0) {
        // The renderer may have dropped its textures: make a new one next frame.
        SDL_DestroyTexture(m_texture);
        m_texture = nullptr;
        return false;
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    const double scale = std::min(double(ow) / w, double(oh) / h);
    SDL_Rect dst;
    dst.w = int(w * scale + 0.5);
    dst.h = int(h * scale + 0.5);
    dst.x = (ow - dst.w) / 2;
    dst.y = (oh - dst.h) / 2;
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &dst);
    SDL_RenderPresent(m_renderer);
    return true;
}

bool Presenter::IsMinimized() const { return SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED; }

Rect Presenter::PictureRect(int frameWidth, int frameHeight) const
{
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    if (frameWidth <= 0 || frameHeight <= 0 || ww <= 0 || wh <= 0)
        return {};
    const double scale = std::min(double(ww) / frameWidth, double(wh) / frameHeight);
    Rect r;
    r.width = int(frameWidth * scale + 0.5);
    r.height = int(frameHeight * scale + 0.5);
    r.x = (ww - r.width) / 2;
    r.y = (wh - r.height) / 2;
    return r;
}

} // namespace plat::gfx
