/*
 * Spends one held item on whichever of several targets is focused, keeping no state of its own.
 */
#include "game/SpyGame/Rooms/MiniGames/CloseUpLock.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"

namespace CloseUpLock {

bool Open(CRoomBase& room, std::initializer_list<std::string_view> targets, std::string_view key,
          const std::string& shown)
{
    if (!PuzzleRoom::LeftPressed() || !PuzzleRoom::IsNamed(room.GetItemOnCursor(), key))
        return false;
    // Stays false for an empty target list, and the key is then kept.
    bool hit = false;
    for (std::string_view target : targets)
        hit = hit || PuzzleRoom::IsNamed(room.GetFocusedItem(), target);
    if (!hit)
        return false;
    room.ShowItem(shown, true);
    room.ReleaseItemOnCursor(true);
    return true;
}

} // namespace CloseUpLock
