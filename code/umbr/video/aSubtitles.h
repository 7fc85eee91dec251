#pragma once
#include "umbr/video/aSubtitleEntry.h"

#include <cstdint>
#include <string>
#include <vector>

// A subtitle track (".srt" with "$" lines as entry markers) and a clock that its
// owner advances; answers which text is showing and where the next block starts.
class aSubtitles {
public:
    aSubtitles();
    explicit aSubtitles(const std::string& path);
    ~aSubtitles();

    // Replaces the entries by those of the file; a missing file gives none.
    void Load(const std::string& path);
    void Clear();
    // Moves the clock by a signed step and the current entry with it.
    void Update(float seconds);
    void SetTime(float seconds);
    // The lines of the current entry while the clock is inside it, else null.
    const std::vector<std::u16string>* GetText() const;
    bool HasNext() const;
    // Start (ms) of the next entry that begins a block, made current; 0 when none.
    uint32_t Next();

    float GetClock() const { return m_clock; }
    uint32_t GetCurrent() const { return m_current; }
    const std::vector<aSubtitleEntry>& GetEntries() const { return m_entries; }

private:
    std::vector<aSubtitleEntry> m_entries;
    float m_clock = 0.f;
    uint32_t m_current = 0;
};
