/*
 * Works out folders from the environment, /proc/self/exe and mkdtemp, giving each path a trailing
 * slash and using an empty string for "none". The XDG lookups keep no state and read the
 * environment and user-dirs.dirs again at each call. The program folder is worked out once, with
 * an override behind a mutex taking precedence. The temporary folder is checked on disk whenever
 * it is asked for, and removed at exit if it is empty.
 */
#include "platform/core/Folders.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat::folders {
namespace {

std::string WithSlash(std::string folder)
{
    // Empty stays empty, since a slash added to it would turn "no folder" into the root folder.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// An environment variable holding an absolute path, else "".
std::string AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return value;
}

std::string HomeDir() { return WithSlash(AbsoluteEnv("HOME")); }

std::string DataHome()
{
    std::string dir = AbsoluteEnv("XDG_DATA_HOME");
    if (!dir.empty())
        return WithSlash(dir);
    std::string home = HomeDir();
    // Without a home the default is dropped too; otherwise a relative .local/share/ would be
    // returned.
    return home.empty() ? std::string() : home + ".local/share/";
}

std::string ConfigHome()
{
    std::string dir = AbsoluteEnv("XDG_CONFIG_HOME");
    if (!dir.empty())
        return WithSlash(dir);
    std::string home = HomeDir();
    return home.empty() ? std::string() : home + ".config/";
}

// One entry of user-dirs.dirs ("XDG_MUSIC_DIR="$HOME/Music""), else the default
// folder under the home folder.
std::string UserDir(const char* key, const char* fallback)
{
    std::string home = HomeDir();
    std::string config = ConfigHome();
    if (!config.empty()) {
        std::ifstream in(config + "user-dirs.dirs");
        std::string line;
        std::string prefix = std::string(key) + "=";
        while (std::getline(in, line)) {
            size_t start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0)
                continue;
            // With HOME=/home/u, the line XDG_MUSIC_DIR="$HOME/Music" loses its quotes below, then
            // "$HOME" and one slash, and comes out as /home/u/Music/.
            std::string value = line.substr(start + prefix.size());
            while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
                value.pop_back();
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (value.rfind("$HOME", 0) == 0) {
                // The entry can't be resolved without a home, so the search goes on, as it does
                // after a relative value.
                if (home.empty())
                    continue;
                std::string rest = value.substr(5);
                if (!rest.empty() && rest.front() == '/')
                    rest.erase(0, 1);
                return WithSlash(home + rest);
            }
            if (!value.empty() && value.front() == '/')
                return WithSlash(value);
        }
    }
    return home.empty() ? std::string() : home + fallback + "/";
}

// The private temporary folder; made again when something removed it (a
// cleaner of old temporary files, say).
class TempFolder {
public:
    // Checks and makes the folder under one lock, so two threads can't each make one. A failed
    // attempt leaves the path empty, and the next call tries again.
    std::string Get()
    {
        std::lock_guard lock(m_mutex);
        struct stat info{};
        if (m_path.empty() || ::stat(m_path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            m_path = Make();
        return m_path;
    }
    // Only an empty folder goes; whatever was left in it stays for inspection.
    void Remove()
    {
        std::lock_guard lock(m_mutex);
        if (!m_path.empty())
            ::rmdir(m_path.c_str());
    }

private:
    static std::string Make()
    {
        std::vector<std::string> bases;
        if (std::string dir = AbsoluteEnv("TMPDIR"); !dir.empty())
            bases.push_back(dir);
        bases.emplace_back("/tmp");
        for (const std::string& base : bases) {
            std::string tmpl = WithSlash(base) + "umbr.XXXXXX";
            // mkdtemp overwrites the six X in place, so it needs a writable, zero-terminated copy.
            std::vector<char> name(tmpl.begin(), tmpl.end());
            name.push_back('\0');
            if (mkdtemp(name.data()))
                return WithSlash(name.data());
        }
        return {};
    }

    std::mutex m_mutex;
    std::string m_path;
};

TempFolder& Temp()
{
    // Never destroyed: asked for while globals go away; removed at exit.
    static TempFolder* const folder = [] {
        auto* created = new TempFolder();
        // Registering inside the one-time initializer adds the exit handler once; when it runs,
        // Temp() just returns the finished object.
        std::atexit([] { Temp().Remove(); });
        return created;
    }();
    return *folder;
}

std::mutex g_exeDirMutex;
std::string g_exeDirOverride;

} // namespace

void OverrideExeDir(const std::string& dir)
{
    std::lock_guard lock(g_exeDirMutex);
    g_exeDirOverride = dir.empty() || dir.back() == '/' ? dir : dir + "/";
}

std::string ExeDir()
{
    {
        // The lock ends with this block; the cached path below is constant, and the language makes
        // its initialization thread-safe.
        std::lock_guard lock(g_exeDirMutex);
        if (!g_exeDirOverride.empty())
            return g_exeDirOverride;
    }
    static const std::string dir = [] {
        std::vector<char> buffer(MaxPathLength() + 1);
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
        if (n <= 0)
            return std::string("./");
        // readlink adds no terminating zero, so the length comes from n. /opt/app/run gives
        // /opt/app/.
        std::string exe(buffer.data(), static_cast<size_t>(n));
        return exe.substr(0, exe.find_last_of('/') + 1);
    }();
    return dir;
}

std::string TempDir() { return Temp().Get(); }

std::string SpecialFolder(Special folder)
{
    switch (folder) {
    case Special::UserProfile:
    case Special::UserAppData:
    case Special::CommonAppData:
        return DataHome();
    case Special::UserStartMenu:
    case Special::UserPrograms: {
        std::string data = DataHome();
        return data.empty() ? data : data + "applications/";
    }
    case Special::UserDocuments:
        return UserDir("XDG_DOCUMENTS_DIR", "Documents");
    case Special::UserMusic:
        return UserDir("XDG_MUSIC_DIR", "Music");
    case Special::UserPictures:
        return UserDir("XDG_PICTURES_DIR", "Pictures");
    case Special::UserVideos:
        return UserDir("XDG_VIDEOS_DIR", "Videos");
    case Special::UserDesktop:
        return UserDir("XDG_DESKTOP_DIR", "Desktop");
    // No system-wide folder is looked up for these, so they end in the empty string.
    case Special::CommonDocuments:
    case Special::CommonMusic:
    case Special::CommonVideos:
    case Special::CommonStartMenu:
    case Special::CommonPrograms:
        break;
    }
    return {};
}

size_t MaxPathLength() { return PATH_MAX; }

} // namespace plat::folders
