#pragma once
#include "platform/input/Cursor.h"

#include <cstdint>

// A registered mouse cursor and its hot spot.
struct aCursorRecord {
    plat::cursor::Handle handle;
    uint32_t reserved = 0; // 0 for every registered cursor
    uint32_t hotSpotX = 0;
    uint32_t hotSpotY = 0;
};
