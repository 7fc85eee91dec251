/*
 * Registers the ChangePersonageInfo event at startup, marks one common key as unused for it and
 * reads the four strings that describe the change.
 */
#include "game/SpyGame/EChangePersonageInfo.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEChangePersonageInfo = SpyEvents::RegisterEventClass<SpyEvents::EChangePersonageInfo>();
} // namespace

namespace SpyEvents {

void EChangePersonageInfo::SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager)
{
    // The base runs first so that the mark below is applied after whatever the base sets up.
    CSpyEventBase::SetOwner(investigation, manager);
    SetUsage(KeyWaitCloseMessage, Unused);
}

void EChangePersonageInfo::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    // The one optional key of the four; left out, it gives an empty string.
    forPersonage = ReadStringKey(file, "ForPersonage", Optional, "");
    item = ReadStringKey(file, "Item", Required, "");
    typeInfo = ReadStringKey(file, "TypeInfo", Required, "");
    newInfo = ReadStringKey(file, "NewInfo", Required, "");
}

} // namespace SpyEvents
