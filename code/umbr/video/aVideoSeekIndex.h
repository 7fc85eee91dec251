#pragma once
#include <cstdint>
#include <map>
#include <string>

// Where a frame can be decoded from: its key frame and that key frame's
// position in the stream.
struct aVideoSeekIndexEntry {
    uint32_t keyFrame = 0;
    uint32_t offset = 0;
};

// The per-video seek table ".seek": built on a video's first play, saved beside
// it (or in the user's cache folder when that is read-only) and loaded later.
// File: count (u32), then per frame from 0 its key frame and offset (u32 each).
class aVideoSeekIndex {
public:
    aVideoSeekIndex();
    ~aVideoSeekIndex();

    // Loads the file (or its cached copy); returns the loaded flag.
    bool Load(const std::string& path);
    // Writes the entries to the remembered path; nothing when empty.
    void Save();
    void Clear();
    bool NeedsBuild() const { return !m_loaded; }
    uint32_t GetCount() const { return uint32_t(m_entries.size()); }
    const aVideoSeekIndexEntry* Find(uint32_t frame) const;
    void SetEntry(uint32_t frame, const aVideoSeekIndexEntry& entry);
    void Finish() { m_loaded = true; }
    const std::string& GetPath() const { return m_path; }

    // Folder (virtual name ending with "/") for indexes that cannot be written
    // beside their video; empty: no such fallback.
    static void SetCacheFolder(const std::string& folder);
    static std::string GetCacheFolder();
    // Where the index of path is kept in the cache folder ("" without one).
    static std::string CachePath(const std::string& path);

private:
    bool LoadFile(const std::string& path);

    std::map<uint32_t, aVideoSeekIndexEntry> m_entries;
    bool m_loaded = false;
    std::string m_path;
};
