/*
 * Maps names to Property records that live in the owning object and moves text in and out of them.
 * A fill clears the flags, Set stores text and marks its record, and an EndFillProperties override
 * applies the marked ones.
 */
#include "umbr/gui/PropertySet.h"

#include "umbr/kernel/a_log.h"

namespace GUI {

PropertySet::~PropertySet() = default;

void PropertySet::BeginFillProperties()
{
    // Only the flags are cleared; the texts of an earlier block stay and Get still returns them.
    for (auto& [name, property] : m_properties)
        property->isSet = false;
}

void PropertySet::EndFillProperties() {}

void PropertySet::AddProperty(const std::string& name, Property* property)
{
    if (!property)
        return;
    // Only the pointer is kept, so the record must outlive its use through the set.
    if (!m_properties.emplace(name, property).second)
        a_log("PropertySet::AddProperty - property '%s' already exists", name.c_str());
}

void PropertySet::Set(const std::string& name, const std::string& value)
{
    Property* property = FindProperty(name);
    if (!property) {
        a_log("PropertySet::Set - property '%s' not found", name.c_str());
        return;
    }
    property->value = value;
    property->isSet = true;
}

std::string PropertySet::Get(const std::string& name) const
{
    Property* property = FindProperty(name);
    if (!property) {
        a_log("PropertySet::Get - property '%s' not found", name.c_str());
        return {};
    }
    return property->value;
}

Property* PropertySet::FindProperty(const std::string& name) const
{
    auto it = m_properties.find(name);
    return it == m_properties.end() ? nullptr : it->second;
}

} // namespace GUI
