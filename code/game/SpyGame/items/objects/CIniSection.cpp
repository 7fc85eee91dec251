/*
 * Holds the keys of a section as a plain ordered list and searches it from the front. ReadAll
 * keeps repeated keys as they come, and both Find and Set work on the first match, so later
 * repeats have no effect on lookups.
 */
#include "game/SpyGame/items/objects/CIniSection.h"

#include "umbr/kernel/aOptionsFile.h"

const std::string* CIniSection::Find(const std::string& key) const
{
    // The returned pointer refers into keys, so adding a key with Set can invalidate it.
    for (const auto& [k, v] : keys)
        if (k == key)
            return &v;
    return nullptr;
}

std::string CIniSection::Get(const std::string& key) const
{
    const std::string* value = Find(key);
    return value ? *value : std::string();
}

void CIniSection::Set(const std::string& key, const std::string& value)
{
    for (auto& [k, v] : keys)
        if (k == key) {
            v = value;
            return;
        }
    // New keys go to the end, which keeps the file order of the others.
    keys.emplace_back(key, value);
}

std::vector<CIniSection> CIniSection::ReadAll(aOptionsFile& file)
{
    std::vector<CIniSection> sections;
    for (file.FirstSection(); !file.IsSectionsEnd(); file.NextSection()) {
        CIniSection section{file.GetSectionName(), {}};
        for (bool more = file.FirstKey(); more && !file.IsKeysEnd(); more = file.NextKey())
            section.keys.emplace_back(file.GetKeyName(), file.GetKeyValue());
        sections.push_back(std::move(section));
    }
    return sections;
}

// Names are compared with case. The pointer is good only until the list grows.
CIniSection* CIniSection::FindIn(std::vector<CIniSection>& list, const std::string& name)
{
    for (CIniSection& section : list)
        if (section.name == name)
            return &section;
    return nullptr;
}

const CIniSection* CIniSection::FindIn(const std::vector<CIniSection>& list, const std::string& name)
{
    for (const CIniSection& section : list)
        if (section.name == name)
            return &section;
    return nullptr;
}
