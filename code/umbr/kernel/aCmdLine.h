#pragma once
#include <string>
#include <vector>

// The application's command line split into pieces: blanks and tabs separate
// them, double quotes keep a piece together. Entry 0 is always "invalid"; at
// most 64 entries are kept.
class aCmdLine {
public:
    static constexpr int MaxEntries = 64;

    // From the application's command line (logged and left empty without one).
    aCmdLine();
    explicit aCmdLine(const std::string& commandLine);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The entry, or null past the end.
    const char* GetEntry(int index) const;

private:
    void Split();

    std::string m_text;            // the private copy the entries point into
    std::vector<size_t> m_entries; // offsets into m_text
};
