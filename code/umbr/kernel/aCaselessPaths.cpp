/*
 * Translates a path into the names on disk, using two caches: whole answers in m_resolved and
 * folder listings in m_listings, both checked against folder times. find tries a kept answer, then
 * the path as spelled, then walks the components and asks lookup only where one does not exist as
 * spelled. The mutex guards both maps; find must not hold it during the walk, because lookup locks
 * it too and std::mutex is not recursive.
 */
#include "umbr/kernel/aCaselessPaths.h"

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// An error, such as a folder that may not be read, counts as not existing instead of throwing.
bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

// Folder times are coarse on some file systems: a listing read within this
// span after the folder's last change may miss a change of the same tick.
constexpr auto SettleTime = std::chrono::milliseconds(100);

// Found paths kept at most; the whole set is dropped when full.
constexpr size_t MaxResolved = 4096;
} // namespace

aCaselessPaths& aCaselessPaths::shared()
{
    // Never destroyed: names are still translated while globals go away.
    static aCaselessPaths* const instance = new aCaselessPaths();
    return *instance;
}

std::string aCaselessPaths::find(const std::string& path, size_t from, bool* missing)
{
    if (missing)
        *missing = false;
    if (path.empty() || from > path.size())
        return path;
    // The start position is part of the key because the same path can give another answer when
    // fewer of its components may be changed.
    const std::string key = std::to_string(from) + '|' + path;
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_resolved.find(key); it != m_resolved.end()) {
            if (stillValid(it->second)) {
                if (missing)
                    *missing = it->second.missing;
                return it->second.path;
            }
            m_resolved.erase(it);
        }
    }
    if (Exists(path))
        return path;

    // The folders whose entries decide the answer, with their times; the
    // answer is kept only when all of them have settled.
    Resolved resolved;
    bool settled = true;
    const auto now = fs::file_time_type::clock::now();
    // Notes a folder's time before its contents are looked at, so a change during the walk shows
    // up later in stillValid. A folder changed 40 ms before now is under the 100 ms limit, so the
    // answer is returned but not kept.
    auto consult = [&](const std::string& dir) {
        std::error_code ec;
        const auto stamp = fs::last_write_time(dir, ec);
        if (ec || now - stamp < SettleTime)
            settled = false;
        resolved.folders.emplace_back(dir, stamp);
    };
    bool listed = false;
    std::string out = path.substr(0, from);
    size_t pos = from;
    while (pos < path.size()) {
        size_t slash = path.find('/', pos);
        size_t end = slash == std::string::npos ? path.size() : slash;
        std::string component = path.substr(pos, end - pos);
        std::string candidate = out + component;
        // Empty components, "." and ".." name no entry to match and are copied as they are.
        if (!component.empty() && component != "." && component != "..") {
            const std::string dir = out.empty() ? std::string(".") : out;
            consult(dir);
            if (!Exists(candidate)) {
                std::string found;
                listed = true;
                // With only "data" on disk, "Data/Rooms/x.txt" becomes "data/Rooms/x.txt": the
                // first component is matched, the rest is kept from the one that failed.
                if (!lookup(dir, component, found)) {
                    out += path.substr(pos);
                    resolved.missing = true;
                    break;
                }
                candidate = out + found;
            }
        }
        out = std::move(candidate);
        if (slash == std::string::npos)
            break;
        out += '/';
        pos = slash + 1;
    }
    if (missing)
        *missing = resolved.missing;
    // Answers found without a listing cost only existence checks and are not kept. Missing paths
    // are kept too, until a folder they depend on changes.
    if (listed && settled) {
        resolved.path = out;
        std::lock_guard lock(m_mutex);
        if (m_resolved.size() >= MaxResolved)
            m_resolved.clear();
        m_resolved.insert_or_assign(key, std::move(resolved));
    }
    return out;
}

bool aCaselessPaths::stillValid(const Resolved& resolved) const
{
    for (const auto& [dir, stamp] : resolved.folders) {
        std::error_code ec;
        if (fs::last_write_time(dir, ec) != stamp || ec)
            return false;
    }
    return true;
}

// The time is read before the listing: if the folder changes in between, the stored time is the
// older one and the next call reads again.
bool aCaselessPaths::lookup(const std::string& dir, const std::string& name, std::string& found)
{
    std::error_code ec;
    auto stamp = fs::last_write_time(dir, ec);
    if (ec)
        return false;
    std::lock_guard lock(m_mutex);
    auto it = m_listings.find(dir);
    // A listing is also read again when it was made within 100 ms of the folder's last change,
    // even if the time still matches.
    if (it == m_listings.end() || it->second.stamp != stamp || it->second.readAt - stamp < SettleTime) {
        Listing listing;
        listing.stamp = stamp;
        listing.readAt = fs::file_time_type::clock::now();
        for (fs::directory_iterator entries(dir, ec), end; !ec && entries != end; entries.increment(ec)) {
            std::string entry = entries->path().filename().string();
            auto [slot, added] = listing.names.emplace(Lower(entry), entry);
            // Of names that differ only in case the smaller by bytes stays: "Room" wins over
            // "room".
            if (!added && entry < slot->second)
                slot->second = entry; // the same choice whatever the listing order
        }
        // A listing broken off by an error is dropped, not stored as if complete.
        if (ec)
            return false;
        it = m_listings.insert_or_assign(dir, std::move(listing)).first;
    }
    auto match = it->second.names.find(Lower(name));
    if (match == it->second.names.end())
        return false;
    found = match->second;
    return true;
}
