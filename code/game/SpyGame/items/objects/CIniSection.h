#pragma once
#include <string>
#include <utility>
#include <vector>

class aOptionsFile;

// One section of an options file with its keys in file order, as the item and
// object definitions merge them: setting a key again replaces its value in place.
class CIniSection {
public:
    using Keys = std::vector<std::pair<std::string, std::string>>;

    std::string name;
    Keys keys;

    const std::string* Find(const std::string& key) const;
    // The value, "" when the key is missing.
    std::string Get(const std::string& key) const;
    void Set(const std::string& key, const std::string& value);

    // Every section of the file with its keys, in file order.
    static std::vector<CIniSection> ReadAll(aOptionsFile& file);
    // The section of that name in the list, or none.
    static CIniSection* FindIn(std::vector<CIniSection>& list, const std::string& name);
    static const CIniSection* FindIn(const std::vector<CIniSection>& list, const std::string& name);
};
