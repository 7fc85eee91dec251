/*
 * Shows a modal message through SDL, or passes it to a hook set in its place.
 */
#include "platform/window/MessageBox.h"

#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>

namespace plat {
namespace {
std::mutex g_mutex;
MessageBoxHook g_hook;
} // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard lock(g_mutex);
    g_hook = std::move(hook);
}

void ShowMessageBox(const std::string& caption, const std::string& text, bool isError, Window* owner)
{
    // Copied under the lock but called after its release, so a hook may replace itself without
    // deadlock.
    MessageBoxHook hook;
    {
        std::lock_guard lock(g_mutex);
        hook = g_hook;
    }
    if (hook) {
        hook(caption, text, isError);
        return;
    }
    Uint32 flags = isError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    // Nonzero means no box was shown.
    if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), owner ? owner->Native() : nullptr) != 0)
        std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
}
} // namespace plat
