#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// What the log's system report shows, gathered from uname, /etc/os-release,
// /proc/meminfo and statvfs.
struct SystemInfo {
    std::string osName;
    std::string computerName;
    std::string userName;
    int memoryLoad = 0; // percent of physical memory in use
    uint64_t physAvailKb = 0, physTotalKb = 0;
    uint64_t virtAvailKb = 0, virtTotalKb = 0; // commit limit and what is left of it
    uint64_t swapAvailKb = 0, swapTotalKb = 0;

    struct Volume {
        std::string mountPoint;
        std::string device;
        std::string fsType;
        uint64_t freeMb = 0, totalMb = 0;
    };
    std::vector<Volume> volumes;
};

// The volumes are those holding the given folders (each listed once).
SystemInfo QuerySystemInfo(const std::vector<std::string>& folders);

// The parsers, for tests: /proc/meminfo text, and a mount table (/proc/self/mounts)
// answering which entry holds a path.
void ParseMemInfo(const std::string& text, SystemInfo& info);
struct MountEntry {
    std::string device, mountPoint, fsType;
};
std::vector<MountEntry> ParseMounts(const std::string& text);
const MountEntry* FindMount(const std::vector<MountEntry>& mounts, const std::string& path);

} // namespace plat
