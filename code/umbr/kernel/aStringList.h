#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A text file as a list of lines with a current-line cursor. CR and LF end a
// line; runs of them count as one, so blank lines inside the text vanish.
class aStringList {
public:
    // Longest line kept; the rest of a longer line is dropped (logged once).
    static constexpr size_t MaxLine = 2047;

    aStringList();
    explicit aStringList(const std::string& path);
    ~aStringList();

    // Reads the whole file through the file layer; a missing file leaves the list empty.
    void Load(const std::string& path);
    // Replaces the lines by those of the bytes; the first line becomes current.
    void SetText(const char* bytes, size_t length);
    void Clear();

    // The count as the list files have always seen it: its low 16 bits.
    uint16_t GetCount() const;
    // The current line; "" past the end.
    const std::string& GetCurrent() const;
    void First();
    void Next();
    bool IsEnd() const;
    bool IsFirst() const;

private:
    std::vector<std::string> m_lines;
    size_t m_current = 0;
};
