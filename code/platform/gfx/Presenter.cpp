/*
 * Puts finished frames on screen by one of two routes, fixed when the presenter is created. Create
 * tries an SDL renderer and, if its OpenGL turns out to run on the CPU, gives it up for the
 * window's surface; with no display it keeps neither. Present uploads the frame to a texture and
 * lets the renderer scale it, or hands over to PresentSoftware, which waits in Pace and then
 * copies or stretches into the surface itself. Apply changes window mode and vsync later, and sets
 * the pacer's rate again on the software route.
 */
#include "platform/gfx/Presenter.h"

#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>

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
// The OpenGL renderer string of the renderer's current context, empty when
// the renderer is not OpenGL.
std::string GlRendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    // Comparing six characters also accepts the OpenGL ES renderers, whose names start the same
    // way.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString)
        return {};
    constexpr unsigned int GlRenderer = 0x1F01;
    const unsigned char* name = getString(GlRenderer);
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

int RefreshRate(SDL_Window* window)
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    // A rate that is unknown must not become 0, which would turn the pacer off.
    return 60;
}

// Letterbox: the frame scaled uniformly and centred in an area of that size.
Rect Fit(int frameWidth, int frameHeight, int areaWidth, int areaHeight)
{
    if (frameWidth <= 0 || frameHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return {};
    // The smaller ratio wins so the whole frame fits: 800x600 in 1920x1080 has ratios 2.4 and 1.8,
    // giving 1440x1080 at x 240, y 0.
    const double scale = std::min(double(areaWidth) / frameWidth, double(areaHeight) / frameHeight);
    Rect r;
    r.width = int(frameWidth * scale + 0.5);
    r.height = int(frameHeight * scale + 0.5);
    r.x = (areaWidth - r.width) / 2;
    r.y = (areaHeight - r.height) / 2;
    return r;
}

} // namespace

bool Presenter::IsSoftwareGl(const char* renderer)
{
    if (!renderer)
        return false;
    std::string lower(renderer);
    // tolower needs an unsigned value: a negative char would be undefined.
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view word : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"})
        if (lower.find(word) != std::string::npos)
            return true;
    return false;
}

std::unique_ptr<Presenter> Presenter::Create(SDL_Window* window, bool vsync, std::string& error)
{
    if (!window) {
        error = "no window";
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it must be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Offscreen and dummy video have no display: frames stay in memory (their
    // window framebuffers also leak inside SDL).
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    SDL_Renderer* renderer = nullptr;
    if (!headless) {
        renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        // If no driver can serve the request, SDL's software renderer is tried before Create
        // fails.
        if (!renderer)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            error = SDL_GetError();
            return nullptr;
        }
    }
    bool software = false;
    if (renderer && IsSoftwareGl(GlRendererName(renderer).c_str())) {
        // OpenGL without a GPU costs a pool of threads per frame: the window's
        // own surface takes the frame with one copy instead.
        SDL_DestroyRenderer(renderer);
        // The renderer has to go before SDL_GetWindowSurface, as SDL does not support both on one
        // window; the hint keeps SDL from building that surface on a renderer of its own.
        renderer = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        software = SDL_GetWindowSurface(window) != nullptr;
        // No surface to be had: return to the slow OpenGL renderer rather than fail.
        if (!software) {
            renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            if (!renderer) {
                error = SDL_GetError();
                return nullptr;
            }
        }
    }
    std::unique_ptr<Presenter> p(new Presenter(window, renderer));
    p->m_vsync = vsync;
    p->m_software = software;
    if (software)
        p->m_pacer.SetRate(vsync ? RefreshRate(window) : 0);
    return p;
}

Presenter::Presenter(SDL_Window* window, SDL_Renderer* renderer) : m_window(window), m_renderer(renderer) {}

Presenter::~Presenter()
{
    // Texture first: destroying the renderer would free it as well and leave the pointer dangling.
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
}

bool Presenter::Apply(const PresentParams& params)
{
    if (params.windowed) {
        // Full screen is left before the size and position are set, so they apply to the plain
        // window.
        SwitchFullscreen(m_window, false);
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowAlwaysOnTop(m_window, params.topMost ? SDL_TRUE : SDL_FALSE);
        const Rect& r = params.windowRect;
        // An empty rectangle leaves size and position as they are.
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
    if (m_software) {
        m_vsync = params.vsync;
        // The rate is looked up again since the window may be on another display now; an unchanged
        // rate leaves the pacer's grid alone.
        m_pacer.SetRate(m_vsync ? RefreshRate(m_window) : 0);
    }
    return true;
}

void Presenter::Pace()
{
    using namespace std::chrono;
    // The steady clock cannot jump back with the system time.
    const int64_t now = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    if (const int64_t wait = m_pacer.Wait(now); wait > 0)
        std::this_thread::sleep_for(nanoseconds(wait));
}

bool Presenter::PresentSoftware(const Texture& frame)
{
    // Asked for anew each frame, because SDL drops the old surface when the window is resized.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface)
        return false;
    const int w = frame.Width(), h = frame.Height();
    const Uint32 format = surface->format->format;
    // Both layouts keep red, green and blue where the frame's ARGB texels have them, so pixels can
    // be written without conversion.
    const bool same = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    Pace();
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    bool ok = true;
    if (same && surface->w == w && surface->h == h) {
        const size_t row = size_t(w) * 4;
        auto* dst = static_cast<unsigned char*>(surface->pixels);
        const auto* src = reinterpret_cast<const unsigned char*>(frame.Texels());
        // The rows can go as one block when the surface has no padding between them.
        if (size_t(surface->pitch) == row) {
            std::memcpy(dst, src, row * size_t(h));
        } else {
            for (int y = 0; y < h; ++y)
                std::memcpy(dst + ptrdiff_t(y) * surface->pitch, src + row * size_t(y), row);
        }
    } else if (same && LinearStretch::Handles(w, h)) {
        const Rect fit = Fit(w, h, surface->w, surface->h);
        if (!fit.Empty()) {
            auto* dst = static_cast<unsigned char*>(surface->pixels) + ptrdiff_t(fit.y) * surface->pitch +
                        ptrdiff_t(fit.x) * 4;
            m_stretch.Scale(frame.Texels(), w, h, size_t(w) * 4, reinterpret_cast<uint32_t*>(dst), fit.width,
                            fit.height, size_t(surface->pitch));
        }
        // Unlocked before SDL_FillRect, which must not run on a locked surface. For an 800x600
        // frame on a 1920x1080 surface the bars are the strips at x 0 and x 1680, each 240 wide;
        // the top and bottom ones have no height and are skipped.
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
        // Only the bars around the picture are cleared.
        const SDL_Rect bars[] = {{0, 0, surface->w, fit.y},
                                 {0, fit.y + fit.height, surface->w, surface->h - fit.y - fit.height},
                                 {0, fit.y, fit.x, fit.height},
                                 {fit.x + fit.width, fit.y, surface->w - fit.x - fit.width, fit.height}};
        const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0)
                SDL_FillRect(surface, &bar, black);
        return SDL_UpdateWindowSurface(m_window) == 0;
    } else {
        // Other formats and pictures under two pixels wide or high end here. The surface borrows
        // the frame's texels and serves as a source, so the const_cast does not lead to a write.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.Texels()), w, h, 32,
                                                                 w * 4, same ? format : Uint32(SDL_PIXELFORMAT_ARGB8888));
        const Rect fit = Fit(w, h, surface->w, surface->h);
        SDL_Rect dst{fit.x, fit.y, fit.width, fit.height};
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        if (source) {
            SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
            // The linear stretch wants equal formats; SDL_BlitScaled converts.
            ok = (same ? SDL_SoftStretchLinear(source, nullptr, surface, &dst)
                       : SDL_BlitScaled(source, nullptr, surface, &dst)) == 0;
            SDL_FreeSurface(source);
        } else {
            ok = false;
        }
        return SDL_UpdateWindowSurface(m_window) == 0 && ok;
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return SDL_UpdateWindowSurface(m_window) == 0 && ok;
}

bool Presenter::Present(const Texture& frame)
{
    if (m_software)
        return PresentSoftware(frame);
    // No renderer and no surface: there is no display, and the frame counts as shown.
    if (!m_renderer)
        return true;
    const int w = frame.Width(), h = frame.Height();
    if (!m_texture || m_textureWidth != w || m_textureHeight != h) {
        if (m_texture)
            SDL_DestroyTexture(m_texture);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!m_texture)
            return false;
        // The frame replaces what is there; its alpha must not mix with the black below.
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
    // Output size is in pixels, which can differ from the window's size on high-density displays,
    // so this does not use PictureRect.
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
    return Fit(frameWidth, frameHeight, ww, wh);
}

} // namespace plat::gfx
