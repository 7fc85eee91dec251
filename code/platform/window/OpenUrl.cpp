/*
 * Checks a web address, starts the desktop's opener for it as a child process and later collects
 * the children that failed. OpenUrl records the process id of each opener it starts;
 * TakeOpenerFailures polls those ids and drops the finished ones. One mutex guards both the list
 * and the test hook.
 */
#include "platform/window/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>

extern char** environ;

namespace plat {
namespace {
constexpr const char* Opener = "xdg-open";

std::mutex g_urlMutex;
OpenUrlHook g_urlHook;
// Openers started and not yet seen to end.
std::vector<pid_t> g_running;

// The prefix must be given in lower case, as only the text's letters are folded, and only ASCII
// ones.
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

std::string Ended(int status)
{
    if (WIFEXITED(status))
        return std::string(Opener) + " ended with code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string(Opener) + " ended by signal " + std::to_string(WTERMSIG(status));
    return std::string(Opener) + " ended";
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
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

bool OpenUrl(const std::string& url, std::string* error)
{
    if (!IsWebAddress(url)) {
        if (error)
            *error = "not an http or https address without control characters";
        return false;
    }
    // Held while the hook runs, so a hook must not call back into the functions that take this
    // lock.
    std::lock_guard lock(g_urlMutex);
    if (g_urlHook) {
        if (g_urlHook(url))
            return true;
        if (error)
            *error = "refused";
        return false;
    }
    // No shell in between: the address is one argument, whatever it holds.
    std::string program = Opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, Opener, nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself; errno is not consulted.
    if (result != 0) {
        if (error)
            *error = std::string(Opener) + ": " + std::strerror(result);
        return false;
    }
    g_running.push_back(pid);
    return true;
}

std::vector<std::string> TakeOpenerFailures()
{
    std::vector<std::string> failures;
    std::lock_guard lock(g_urlMutex);
    for (auto it = g_running.begin(); it != g_running.end();) {
        int status = 0;
        // Zero means still running. For an ended child this call also reaps it, so no zombie is
        // left behind.
        const pid_t done = waitpid(*it, &status, WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        if (done == *it && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            failures.push_back(Ended(status));
        // Ended (or no longer our child): forget it.
        it = g_running.erase(it);
    }
    return failures;
}

void SetOpenUrlHook(OpenUrlHook hook)
{
    std::lock_guard lock(g_urlMutex);
    g_urlHook = std::move(hook);
}

} // namespace plat
