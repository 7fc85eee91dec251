/*
 * Registers the DelFromInventory event at startup and reads the items to remove.
 */
#include "game/SpyGame/EDelFromInventory.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEDelFromInventory = SpyEvents::RegisterEventClass<SpyEvents::EDelFromInventory>();
} // namespace

namespace SpyEvents {

void EDelFromInventory::ReadFromIniFile(const aOptionsFile& file)
{
    // Without an owner the method stops before the base read, so delItems is left untouched.
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    ReadListKey(file, "DelItems", Required, delItems);
}

} // namespace SpyEvents
