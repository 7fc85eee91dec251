/*
 * Answers questions about the desktop either from the override in g_override or from SDL's display
 * 0. Init, DesktopMode, WorkArea and Modes look at the override first under g_mutex, and start SDL
 * video on demand only without one, so callers need no earlier Init. DriverName and DriverVersion
 * ask SDL even while an override is set.
 */
#include "platform/gfx/Display.h"

#include <SDL.h>

#include <mutex>
#include <optional>

namespace plat::gfx::display {
namespace {
std::mutex g_mutex;
std::optional<Override> g_override;
std::string g_initError;

// SDL counts subsystem starts, so the SDL_WasInit test keeps repeated queries from raising that
// count each time.
bool VideoReady()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
} // namespace

bool Init()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_override) {
            g_initError.clear();
            return true;
        }
    }
    const bool ready = VideoReady();
    std::lock_guard lock(g_mutex);
    // The message is read only on failure, because SDL_GetError may still hold an older error
    // after a success.
    g_initError = ready ? std::string() : std::string(SDL_GetError());
    return ready;
}

std::string InitError()
{
    std::lock_guard lock(g_mutex);
    return g_initError;
}

void SetOverride(const Override* fake)
{
    std::lock_guard lock(g_mutex);
    if (fake)
        g_override = *fake;
    else
        g_override.reset();
}

bool DesktopMode(Mode& mode)
{
    {
        std::lock_guard lock(g_mutex);
        if (g_override) {
            mode = g_override->desktop;
            return true;
        }
    }
    SDL_DisplayMode m;
    if (!VideoReady() || SDL_GetDesktopDisplayMode(0, &m) != 0)
        return false;
    mode = Mode{m.w, m.h, m.refresh_rate, Format::X8R8G8B8};
    return true;
}

Rect WorkArea()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_override)
            return g_override->workArea;
    }
    SDL_Rect r;
    if (VideoReady() && SDL_GetDisplayUsableBounds(0, &r) == 0)
        return Rect{r.x, r.y, r.w, r.h};
    // Falls back to the whole desktop at the origin. The lock above has to be out of scope by now:
    // DesktopMode takes the same mutex, which is not recursive.
    Mode m;
    if (DesktopMode(m))
        return Rect{0, 0, m.width, m.height};
    return {};
}

std::vector<Mode> Modes()
{
    std::vector<Mode> out;
    {
        std::lock_guard lock(g_mutex);
        if (g_override) {
            out.push_back(g_override->desktop);
            out.push_back({g_override->desktop.width, g_override->desktop.height, g_override->desktop.refreshRate,
                           Format::R5G6B5});
            return out;
        }
    }
    if (!VideoReady())
        return out;
    // A negative count, SDL's error result, skips the loop and gives an empty list.
    const int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0)
            continue;
        out.push_back({m.w, m.h, m.refresh_rate, Format::X8R8G8B8});
        out.push_back({m.w, m.h, m.refresh_rate, Format::R5G6B5});
    }
    return out;
}

std::string DriverName()
{
    const char* name = VideoReady() ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "none";
}

void DriverVersion(int& major, int& minor, int& patch)
{
    SDL_version v;
    SDL_GetVersion(&v);
    major = v.major;
    minor = v.minor;
    patch = v.patch;
}

} // namespace plat::gfx::display
