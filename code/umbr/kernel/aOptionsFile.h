#pragma once
#include "umbr/util/aVec2.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The ini reader of every data file: "[Section]" lines, "key = value ; comment"
// lines, ";" comment lines and "#include \"file\"". Sections and keys keep file
// order, duplicates included; names compare exactly (case-sensitive). Values
// can be changed in memory; nothing is written back.
class aOptionsFile {
public:
    // Longest section name, key name, value or include name; the rest is dropped.
    static constexpr size_t MaxName = 1023;
    // Include nesting below the top-level file.
    static constexpr size_t MaxIncludeDepth = 16;

    struct Key {
        std::string name;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Key> keys;
    };

    aOptionsFile();
    explicit aOptionsFile(const std::string& path);
    ~aOptionsFile();

    void Load(const std::string& path);
    void Clear();
    void AddSection(const std::string& name);

    // Section cursor.
    void FirstSection();
    void NextSection();
    bool IsSectionsEnd() const;
    bool SelectSection(const std::string& name);
    std::string GetSectionName() const;

    // Key cursor in the current section.
    bool FirstKey();
    bool NextKey();
    bool IsKeysEnd() const;
    std::string GetKeyName() const;
    std::string GetKeyValue() const;

    bool HasKey(const std::string& key) const;
    bool HasSectionKey(const std::string& section, const std::string& key) const;

    // Getters of the current section; the first key of the name wins.
    std::string GetValue(const std::string& key) const;
    std::string GetValueDef(const std::string& key, const std::string& def) const;
    std::string GetValueDef(const std::string& key, const char* def) const;
    int32_t GetInt(const std::string& key) const;
    int32_t GetIntDef(const std::string& key, int32_t def) const;
    bool GetBoolDef(const std::string& key, bool def) const;
    float GetFloatDef(const std::string& key, float def) const;
    uint8_t GetByteDef(const std::string& key, uint8_t def) const;
    uint32_t GetHexDef(const std::string& key, uint32_t def) const;
    std::pair<int32_t, int32_t> GetIntPairDef(const std::string& key, std::pair<int32_t, int32_t> def) const;
    aVec2 GetPoint(const std::string& key, aVec2 def) const;

    // Getters by section name: the first section of the name is read.
    std::string GetSectionValue(const std::string& section, const std::string& key) const;
    float GetSectionFloatDef(const std::string& section, const std::string& key, float def) const;
    bool GetSectionBoolDef(const std::string& section, const std::string& key, bool def) const;

    // Lists: pieces between runs of "," and " " are appended.
    static void SplitToList(std::vector<std::string>& list, const std::string& value);
    static void SplitToIntList(std::vector<int32_t>& list, const std::string& value);
    void GetList(std::vector<std::string>& list, const std::string& key) const;
    void GetIntList(std::vector<int32_t>& list, const std::string& key) const;
    void GetSectionList(std::vector<std::string>& list, const std::string& section, const std::string& key) const;
    void GetSectionIntList(std::vector<int32_t>& list, const std::string& section, const std::string& key) const;

    // Memory only.
    void SetValue(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int32_t value);
    void SetSectionValue(const std::string& section, const std::string& key, const std::string& value);

private:
    static constexpr size_t None = static_cast<size_t>(-1);
    struct ParseState;

    void ParseFile(const std::string& path, ParseState& state);
    const Section* Current() const;
    const Key* FindKey(const Section& section, const std::string& key) const;
    const Section* FindSection(const std::string& name) const;

    std::vector<Section> m_sections;
    size_t m_section = None;    // None: no current section
    size_t m_key = None;        // None: past the last key
    size_t m_keySection = None; // the section the key cursor walks
};
