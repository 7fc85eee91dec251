#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Finds files written by data authored on a caseless system: a path that does
// not exist as spelled is matched one component at a time without regard to
// ASCII case. Folder listings are cached and re-read when the folder changes.
class aCaselessPaths {
public:
    static aCaselessPaths& shared();

    // path with its components from position `from` on (a component start)
    // replaced by the existing entries that match them; components that match
    // nothing are kept as spelled, as is everything after them.
    // `missing` (when given) is set when a component matched nothing: the path
    // that comes back does not exist on disk. Results that took a folder
    // listing are kept and used again while none of the folders they looked
    // into has changed.
    std::string find(const std::string& path, size_t from = 0, bool* missing = nullptr);

private:
    struct Listing {
        std::filesystem::file_time_type stamp;
        std::filesystem::file_time_type readAt;
        std::map<std::string, std::string> names; // lower case -> name on disk
    };

    // A found path and the folders whose contents decided it, with their times.
    struct Resolved {
        std::string path;
        bool missing = false;
        std::vector<std::pair<std::string, std::filesystem::file_time_type>> folders;
    };

    bool lookup(const std::string& dir, const std::string& name, std::string& found);
    bool stillValid(const Resolved& resolved) const;

    std::mutex m_mutex;
    std::unordered_map<std::string, Listing> m_listings;
    std::unordered_map<std::string, Resolved> m_resolved; // key: `from` and the path
};
