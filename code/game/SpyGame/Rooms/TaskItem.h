#pragma once
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>

// One thing a task asks for: an item name, what must be done with it, and
// what has been done with it so far.
struct TaskItem {
    static constexpr int32_t Pick = 1;
    static constexpr int32_t Click = 2;
    static constexpr int32_t Use = 4;
    static constexpr int32_t Apply = 8;

    std::string name;
    int32_t kind = Pick;
    uint8_t picked = 0;
    uint8_t clicked = 0;
    uint8_t used = 0;
    uint8_t applied = 0;

    // The flag of the item's own kind; false for any other kind value.
    bool IsDone() const;
    void Reset();
    // Name, kind, then the four flags.
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
};
