#pragma once
#include "umbr/gui/Property.h"
#include "umbr/kernel/aFileServer.h"

#include <map>
#include <string>

namespace GUI {

// Named text properties of an object (names without regard to case). The set
// points to Property members of the object; it owns none of them. A block of
// script lines is applied as BeginFillProperties, Set per line,
// EndFillProperties: only what the block names takes effect.
class PropertySet {
public:
    PropertySet() = default;
    virtual ~PropertySet();
    PropertySet(const PropertySet&) = delete;
    PropertySet& operator=(const PropertySet&) = delete;

    // Clears every isSet flag.
    virtual void BeginFillProperties();
    // Applies the properties that were set; the base does nothing.
    virtual void EndFillProperties();

    // A duplicate name is logged and the first record kept; null is ignored.
    void AddProperty(const std::string& name, Property* property);
    void Set(const std::string& name, const std::string& value);
    std::string Get(const std::string& name) const;
    // The record or null, without a log line.
    Property* FindProperty(const std::string& name) const;

private:
    std::map<std::string, Property*, aCaselessLess> m_properties;
};

} // namespace GUI
