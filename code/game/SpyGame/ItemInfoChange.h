#pragma once
#include "game/SpyGame/items/objects/ItemKey.h"

#include <string>

// One step of an item script: set a field of an item's (or a room's)
// information for one personage, every personage or the one running it.
struct ItemInfoChange {
    // Empty: the personage running the script; "ALL": every personage.
    std::string personage;
    // Empty item: the focused item; empty room: the current room; item "ROOM":
    // the room's own information.
    ItemKey target;
    std::string type;
    std::string value;
};
