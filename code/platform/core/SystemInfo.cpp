/*
 * Collects a snapshot of the system: names from uname, os-release, the host and the password
 * database, memory figures from /proc/meminfo, and the volumes behind the given folders.
 * QuerySystemInfo reads the files and hands the memory and mount texts to parsers that touch no
 * files themselves. A source that can't be read leaves its fields empty or zero rather than
 * failing the whole query.
 */
#include "platform/core/SystemInfo.h"

#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <map>

namespace plat {
namespace {
std::string ReadText(const char* path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string PrettyName()
{
    std::istringstream in(ReadText("/etc/os-release"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            std::string v = line.substr(12);
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\''))
                v = v.substr(1, v.size() - 2);
            return v;
        }
    }
    return "";
}

// Mount tables escape blanks and the like as \ooo.
std::string Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Octal 040 is 32, so my\040disk becomes "my disk"; a backslash with fewer than three
        // characters after it is copied as it is.
        if (s[i] == '\\' && i + 3 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
            out += char(std::strtol(s.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else
            out += s[i];
    }
    return out;
}
} // namespace

void ParseMemInfo(const std::string& text, SystemInfo& info)
{
    std::map<std::string, uint64_t> kb;
    std::istringstream in(text);
    std::string key;
    uint64_t value;
    std::string rest;
    // Stops at the first line that isn't a name followed by a number. getline drops the rest, such
    // as "kB", so the next read starts on a fresh key.
    while (in >> key >> value) {
        std::getline(in, rest);
        if (!key.empty() && key.back() == ':')
            key.pop_back();
        kb[key] = value;
    }
    info.physTotalKb = kb["MemTotal"];
    info.physAvailKb = kb.count("MemAvailable") ? kb["MemAvailable"] : kb["MemFree"];
    info.swapTotalKb = kb["SwapTotal"];
    info.swapAvailKb = kb["SwapFree"];
    info.virtTotalKb = kb["CommitLimit"];
    uint64_t committed = kb["Committed_AS"];
    // Committed memory can exceed the limit; the unsigned subtraction would then wrap round, so 0
    // is stored.
    info.virtAvailKb = committed < info.virtTotalKb ? info.virtTotalKb - committed : 0;
    // With 16000 kB in total and 4000 available this is 12000 * 100 / 16000 = 75. The min keeps
    // the difference from wrapping, and a zero total skips the division.
    info.memoryLoad = info.physTotalKb
                          ? int((info.physTotalKb - std::min(info.physAvailKb, info.physTotalKb)) * 100 / info.physTotalKb)
                          : 0;
}

std::vector<MountEntry> ParseMounts(const std::string& text)
{
    std::vector<MountEntry> mounts;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        MountEntry m;
        if (fields >> m.device >> m.mountPoint >> m.fsType) {
            // Decoded only after the split, since a decoded blank would cut the field in two.
            m.device = Unescape(m.device);
            m.mountPoint = Unescape(m.mountPoint);
            mounts.push_back(std::move(m));
        }
    }
    return mounts;
}

// Picks the longest mount point holding the path. The result points into mounts, so it is valid
// only while that vector is unchanged; null when none fits.
const MountEntry* FindMount(const std::vector<MountEntry>& mounts, const std::string& path)
{
    const MountEntry* best = nullptr;
    for (const auto& m : mounts) {
        const std::string& mp = m.mountPoint;
        // The slash check stops /home from claiming /home2/x; the root is handled apart because it
        // ends in the slash itself.
        bool inside = path == mp || mp == "/" ||
                      (path.compare(0, mp.size(), mp) == 0 && path.size() > mp.size() && path[mp.size()] == '/');
        // the later of two equal mount points is the one on top
        if (inside && (!best || mp.size() >= best->mountPoint.size()))
            best = &m;
    }
    return best;
}

SystemInfo QuerySystemInfo(const std::vector<std::string>& folders)
{
    SystemInfo info;
    utsname u{};
    std::string kernel;
    if (::uname(&u) == 0)
        kernel = std::string(u.sysname) + " " + u.release + " " + u.machine;
    std::string pretty = PrettyName();
    info.osName = pretty.empty() ? kernel : pretty + " (" + kernel + ")";

    char host[HOST_NAME_MAX + 1] = {};
    if (::gethostname(host, sizeof host - 1) == 0)
        info.computerName = host;

    passwd pw{};
    passwd* found = nullptr;
    char buf[4096];
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found)
        info.userName = found->pw_name;
    else if (const char* user = std::getenv("USER"))
        info.userName = user;

    ParseMemInfo(ReadText("/proc/meminfo"), info);

    auto mounts = ParseMounts(ReadText("/proc/self/mounts"));
    for (const auto& folder : folders) {
        char real[PATH_MAX];
        // Mount points are compared as plain text, so links and ".." must be resolved first; a
        // folder that can't be resolved is skipped.
        if (!::realpath(folder.c_str(), real))
            continue;
        const MountEntry* m = FindMount(mounts, real);
        if (!m)
            continue;
        bool listed = false;
        for (const auto& v : info.volumes)
            listed |= v.mountPoint == m->mountPoint;
        if (listed)
            continue;
        SystemInfo::Volume v{m->mountPoint, m->device, m->fsType, 0, 0};
        struct statvfs st;
        if (::statvfs(m->mountPoint.c_str(), &st) == 0) {
            // The product is taken before the shift: 262144 blocks of 4096 bytes are 1024 MB.
            v.freeMb = uint64_t(st.f_bavail) * st.f_frsize >> 20;
            v.totalMb = uint64_t(st.f_blocks) * st.f_frsize >> 20;
        }
        info.volumes.push_back(std::move(v));
    }
    return info;
}

} // namespace plat
