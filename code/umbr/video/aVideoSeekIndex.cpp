/*
 * Keeps a table from frame number to key frame and stream offset, and moves it to and from disk.
 * Load tries the given path, then the cached copy; Save writes in the same order of preference. A
 * table built in memory counts as loaded only after Finish, and Load or Clear discards it.
 */
#include "umbr/video/aVideoSeekIndex.h"

#include "platform/core/LittleEndian.h"
#include "umbr/kernel/a_log.h"
#include "umbr/video/aVideoFiles.h"

#include <cstdio>
#include <vector>

namespace {

std::string& cacheFolder()
{
    static std::string folder;
    return folder;
}

} // namespace

aVideoSeekIndex::aVideoSeekIndex() = default;
aVideoSeekIndex::~aVideoSeekIndex() = default;

void aVideoSeekIndex::SetCacheFolder(const std::string& folder)
{
    cacheFolder() = folder;
}

std::string aVideoSeekIndex::GetCacheFolder()
{
    return cacheFolder();
}

std::string aVideoSeekIndex::CachePath(const std::string& path)
{
    if (cacheFolder().empty() || path.empty())
        return {};
    // The file name keeps the index's own name; a hash of the whole path keeps
    // indexes of equally named videos in different folders apart.
    uint32_t hash = 2166136261u;
    // FNV-1a over the path's bytes; the cast makes the result the same whether char is signed or
    // not. With a hash of 0x1234abcd, "video/intro.seek" becomes the folder followed by
    // "1234abcd_intro.seek".
    for (char c : path)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    const size_t slash = path.find_last_of("/\\:");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char tag[16];
    std::snprintf(tag, sizeof(tag), "%08x_", hash);
    return cacheFolder() + tag + name;
}

bool aVideoSeekIndex::Load(const std::string& path)
{
    Clear();
    // Remembered even when the cached copy is used or nothing loads, because Save tries this path
    // first.
    m_path = path;
    if (!LoadFile(path)) {
        const std::string cached = CachePath(path);
        if (!cached.empty())
            LoadFile(cached);
    }
    return m_loaded;
}

bool aVideoSeekIndex::LoadFile(const std::string& path)
{
    if (!aVideoFiles::Exists(path))
        return false;
    std::vector<uint8_t> data;
    if (!aVideoFiles::ReadAll(path, data) || data.size() < 4)
        return false;
    const uint32_t count = plat::le::Read32(data.data());
    // The count is checked against the bytes that follow before anything is taken.
    if ((data.size() - 4) / 8 < count) {
        // Reached, for example, when a 20-byte file claims 3 records: only (20 - 4) / 8 = 2 fit.
        // Dividing the size keeps a huge count from overflowing.
        a_log("aVideoSeekIndex::Load - %s is shorter than its %u records", path.c_str(), count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* rec = data.data() + 4 + size_t(8) * i;
        m_entries[i] = {plat::le::Read32(rec), plat::le::Read32(rec + 4)};
    }
    Finish();
    return true;
}

void aVideoSeekIndex::Save()
{
    if (m_entries.empty() || m_path.empty())
        return;
    std::vector<uint8_t> out;
    out.reserve(4 + 8 * m_entries.size());
    plat::le::Append32(out, uint32_t(m_entries.size()));
    // The map runs in ascending frame order and records carry no frame number, so entries must
    // cover 0 to count - 1 without gaps for LoadFile to give each frame its own record back.
    for (const auto& [frame, entry] : m_entries) {
        plat::le::Append32(out, entry.keyFrame);
        plat::le::Append32(out, entry.offset);
    }
    if (aVideoFiles::WriteAtomic(m_path, out.data(), out.size()))
        return;
    // Game data may be read-only: keep the index in the user's cache instead.
    const std::string cached = CachePath(m_path);
    if (!cached.empty() && aVideoFiles::MakeDir(GetCacheFolder()) &&
        aVideoFiles::WriteAtomic(cached, out.data(), out.size()))
        return;
    a_log("aVideoSeekIndex::Save - cannot write %s", m_path.c_str());
}

void aVideoSeekIndex::Clear()
{
    m_entries.clear();
    m_loaded = false;
}

const aVideoSeekIndexEntry* aVideoSeekIndex::Find(uint32_t frame) const
{
    // The pointer returned leads into the map and is good until Clear or Load.
    auto it = m_entries.find(frame);
    return it == m_entries.end() ? nullptr : &it->second;
}

void aVideoSeekIndex::SetEntry(uint32_t frame, const aVideoSeekIndexEntry& entry)
{
    m_entries[frame] = entry;
}
