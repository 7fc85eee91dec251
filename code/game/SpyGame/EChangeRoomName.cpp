/*
 * Registers the ChangeRoomName event at startup and reads the name identifier.
 */
#include "game/SpyGame/EChangeRoomName.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEChangeRoomName = SpyEvents::RegisterEventClass<SpyEvents::EChangeRoomName>();
} // namespace

namespace SpyEvents {

void EChangeRoomName::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    // The fallback "ID_NULL" has no colon, so it does not have the room:id form.
    nameId = ReadStringKey(file, "NameID", Required, "ID_NULL");
}

} // namespace SpyEvents
