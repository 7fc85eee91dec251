/*
 * Registers the ChangeMapState event at startup and reads the two entrance names it carries.
 */
#include "game/SpyGame/EChangeMapState.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEChangeMapState = SpyEvents::RegisterEventClass<SpyEvents::EChangeMapState>();
} // namespace

namespace SpyEvents {

void EChangeMapState::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    // Both fallbacks are the text "NULL", so a missing name shows up as that word, not as an empty
    // string.
    areaEntrance = ReadStringKey(file, "AreaEntrance", Required, "NULL");
    roomEntrance = ReadStringKey(file, "RoomEntrance", Required, "NULL");
}

} // namespace SpyEvents
