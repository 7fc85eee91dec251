#pragma once
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

// Value serialisers: each writes one member in save mode and replaces it with
// what it reads in load mode. Every length and count is a size word, checked
// against the bytes left before anything is allocated.
namespace aSerialize {

void SerializeString(aSerializeUnit& node, std::string& text);
// Two bytes per UTF-16 code unit, low byte first.
void SerializeWString(aSerializeUnit& node, std::u16string& text);
void SerializeStringVector(aSerializeUnit& node, std::vector<std::string>& texts);
void SerializeStringList(aSerializeUnit& node, std::list<std::string>& texts);
// Saved in key order; load empties the map first.
void SerializeStringMap(aSerializeUnit& node, std::map<std::string, std::string>& map);

// An array of 4-byte values (integers or floats), 4 raw bytes each.
template <typename T>
    requires(std::is_arithmetic_v<T> && sizeof(T) == 4)
void SerializeIntVector(aSerializeUnit& node, std::vector<T>& values)
{
    uint32_t count = static_cast<uint32_t>(values.size());
    node.SerializeSize(count);
    if (node.mode == aSerializeUnit::MODE_LOAD) {
        node.RequireBytes(uint64_t{count} * 4);
        values.assign(count, T{});
    }
    node.SerializeRaw(values.data(), values.size() * 4);
}

// One number as its fixed-width bytes; a bool is one byte, read back as
// "not zero". Use the <cstdint> types: a plain long is 8 bytes here.
template <typename T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
void SerializeValue(aSerializeUnit& node, T& value)
{
    static_assert(!std::is_same_v<std::remove_cv_t<T>, long double> &&
                      !std::is_same_v<std::remove_cv_t<T>, wchar_t>,
                  "use a fixed-width type");
    if constexpr (std::is_same_v<T, bool>) {
        uint8_t byte = value ? 1 : 0;
        node.SerializeRaw(&byte, 1);
        if (node.mode == aSerializeUnit::MODE_LOAD)
            value = byte != 0;
    } else {
        node.SerializeRaw(&value, sizeof(T));
    }
}

} // namespace aSerialize
