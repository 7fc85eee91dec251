#pragma once
// The bytes a control writes into its child block, the version byte first.
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace puzzletest {

template <typename Control>
std::vector<uint8_t> BlockBytes(Control& control)
{
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    aSerialize::SerializeChild(unit, control);
    unit.End();
    unit.BeginLoad();
    auto block = unit.BeginChild("", 0);
    std::vector<uint8_t> bytes(block ? block->BytesLeft() : 0);
    if (block)
        block->SerializeRaw(bytes.data(), bytes.size());
    unit.End();
    return bytes;
}

// Little-endian 4-byte floats as the archive holds them.
inline std::vector<uint8_t> FloatBytes(std::initializer_list<float> values)
{
    std::vector<uint8_t> bytes;
    for (float value : values) {
        uint8_t raw[4];
        std::memcpy(raw, &value, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    return bytes;
}

} // namespace puzzletest
