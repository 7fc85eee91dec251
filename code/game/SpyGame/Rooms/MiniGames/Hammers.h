#pragma once
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"

namespace PuzzleRoom {

// Either of the inventory's hammers: any one does a hammer's work.
inline bool IsHammer(const CSpyItem* item) { return IsNamed(item, "HAMMER") || IsNamed(item, "HAMMER_INV2"); }

} // namespace PuzzleRoom
