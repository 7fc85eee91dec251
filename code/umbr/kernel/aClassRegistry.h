#pragma once
#include "umbr/kernel/a_log.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Creators of one family of classes by registered name (rooms, items, objects,
// events). Each class registers itself once, before the entry point, from a
// static initialiser of its own source file; afterwards the registry is only
// read. Names compare byte for byte; a name already taken is refused and its
// first creator stays. Base needs GetClassName() for Create.
template <typename Base>
class aClassRegistry {
public:
    using Creator = std::unique_ptr<Base> (*)();

    // False (nothing stored) when the name is taken or there is no creator.
    bool Register(const std::string& name, Creator creator)
    {
        if (!creator)
            return false;
        return m_creators.emplace(name, creator).second;
    }

    bool IsRegistered(const std::string& name) const { return m_creators.count(name) != 0; }

    // A new object of the class, or null when the name is not registered (the
    // caller reports that) or the creator gives none. An object whose
    // GetClassName differs from the name is logged and handed out all the same.
    std::unique_ptr<Base> Create(const std::string& name) const
    {
        auto it = m_creators.find(name);
        if (it == m_creators.end())
            return nullptr;
        std::unique_ptr<Base> object = it->second();
        if (object && object->GetClassName() != name)
            a_log("Warning, class '%s' return difference names in methods GetClassStaticName() and "
                  "GetClassName().",
                  name.c_str());
        return object;
    }

    // Registered names in order.
    std::vector<std::string> GetNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : m_creators)
            names.push_back(entry.first);
        return names;
    }

private:
    std::map<std::string, Creator> m_creators;
};
