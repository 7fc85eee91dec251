/*
 * Registers the InvestigationClose event at startup, marks three common keys as unused for it and
 * reads the rest through the base.
 */
#include "game/SpyGame/EInvestigationClose.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEInvestigationClose = SpyEvents::RegisterEventClass<SpyEvents::EInvestigationClose>();
} // namespace

namespace SpyEvents {

void EInvestigationClose::SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager)
{
    CSpyEventBase::SetOwner(investigation, manager);
    SetUsage(KeyLocation, Unused);
    SetUsage(KeyNotInCloseUp, Unused);
    SetUsage(KeyPersonage, Unused);
}

void EInvestigationClose::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    // The event has no settings beyond the common ones, so the base does the whole read.
    CSpyEventBase::ReadFromIniFile(file);
}

} // namespace SpyEvents
