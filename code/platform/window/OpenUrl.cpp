#include "platform/window/OpenUrl.h"

#include <SDL.h>

#include <mutex>

namespace plat {
namespace {
std::mutex g_hookMutex;
OpenUrlHook g_hook;

bool StartsWithCaseless(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}
} // namespace

bool IsWebAddress(std::string_view url)
{
    size_t scheme = 0;
    if (StartsWithCaseless(url, "http://"))
        scheme = 7;
    else if (StartsWithCaseless(url, "https://"))
        scheme = 8;
    else
        return false;
    if (url.size() == scheme)
        return false;
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

bool OpenUrl(const std::string& url)
{
    if (!IsWebAddress(url))
        return false;
    {
        std::lock_guard lock(g_hookMutex);
        if (g_hook)
            return g_hook(url);
    }
    // SDL starts the desktop's opener directly with the address as one argument.
    return SDL_OpenURL(url.c_str()) == 0;
}

void SetOpenUrlHook(OpenUrlHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

} // namespace plat
