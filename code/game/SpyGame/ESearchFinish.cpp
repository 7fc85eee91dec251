/*
 * Registers the search event and reads what follows the search. An owner must be set first, or
 * ReadFromIniFile returns at once.
 */
#include "game/SpyGame/ESearchFinish.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredESearchFinish = SpyEvents::RegisterEventClass<SpyEvents::ESearchFinish>();
} // namespace

namespace SpyEvents {

void ESearchFinish::SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager)
{
    CSpyEventBase::SetOwner(investigation, manager);
    // Comes after the base call so that these two usages stand over whatever the base sets for the
    // same keys.
    SetUsage(KeyLocation, Required);
    SetUsage(KeyNotInCloseUp, Unused);
}

void ESearchFinish::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    isGoToMap = ReadIntKey(file, "IsGoToMap", Optional, 0) != 0;
    textId = ReadStringKey(file, "TextId", Optional, "");
}

} // namespace SpyEvents
