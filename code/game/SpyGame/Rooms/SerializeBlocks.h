#pragma once
// Child blocks of the personage's save: a body in a block of its own, led by
// a version byte, and vectors whose elements each take an unnamed block.
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace saveblocks {

// body(child, version) in a block named name (unnamed when empty), keep flag 0.
template <typename Body>
void Block(aSerialize::aSerializeUnit& unit, const std::string& name, Body&& body)
{
    auto child = unit.BeginChild(name, 0);
    if (!child)
        return;
    uint8_t version = 0;
    child->SerializeRaw(&version, 1);
    body(*child, version);
    child->End();
}

// The length as a size word, then each element's Serialize in an unnamed
// block. A load resizes first; a length beyond the blocks the node holds is
// refused before anything is allocated.
template <typename T>
void SerializeVector(aSerialize::aSerializeUnit& unit, std::vector<T>& values)
{
    uint32_t count = static_cast<uint32_t>(values.size());
    unit.SerializeSize(count);
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD) {
        if (count > unit.GetUnnamedCount())
            throw aSerialize::aSerializeException(aSerialize::EXC_NO_MORE_CHILDREN);
        values.resize(count);
    }
    for (T& value : values)
        aSerialize::SerializeChild(unit, value);
}

} // namespace saveblocks
