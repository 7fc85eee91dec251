/*
 * Registers the JumpToRoom event at startup, reads the target room and four switches, and logs one
 * combination of switches as conflicting.
 */
#include "game/SpyGame/EJumpToRoom.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEJumpToRoom = SpyEvents::RegisterEventClass<SpyEvents::EJumpToRoom>();
} // namespace

namespace SpyEvents {

void EJumpToRoom::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    jumpRoomName = ReadStringKey(file, "JumpRoomName", Required, "");
    // The four switches fall back to false, so a section that names just the room gives a jump
    // with none of them set.
    closeUpMode = ReadIntKey(file, "CloseUpMode", Optional, 0) != 0;
    saveRoom = ReadIntKey(file, "SaveRoom", Optional, 0) != 0;
    backDisable = ReadIntKey(file, "BackDisable", Optional, 0) != 0;
    mapDisable = ReadIntKey(file, "MapDisable", Optional, 0) != 0;
    // The conflict is just logged; both flags keep the values that were read.
    if (backDisable && closeUpMode)
        a_log("%s. Warning, parameter 'CloseUpMode' conflict with 'BackDisable'!", "SpyEvents::EJumpToRoom::ReadFromIniFile");
}

} // namespace SpyEvents
