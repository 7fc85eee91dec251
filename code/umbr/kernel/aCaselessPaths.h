#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

// Finds files written by data authored on a caseless system: a path that does
// not exist as spelled is matched one component at a time without regard to
// ASCII case. Folder listings are cached and re-read when the folder changes.
class aCaselessPaths {
public:
    static aCaselessPaths& shared();

    // path with its components from position `from` on (a component start)
    // replaced by the existing entries that match them; components that match
    // nothing are kept as spelled, as is everything after them.
    std::string find(const std::string& path, size_t from = 0);

private:
    struct Listing {
        std::filesystem::file_time_type stamp;
        std::filesystem::file_time_type readAt;
        std::map<std::string, std::string> names; // lower case -> name on disk
    };

    bool lookup(const std::string& dir, const std::string& name, std::string& found);

    std::mutex m_mutex;
    std::unordered_map<std::string, Listing> m_listings;
};
