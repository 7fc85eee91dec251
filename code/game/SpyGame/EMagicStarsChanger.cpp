/*
 * Registers EMagicStarsChanger at startup, marks three common keys as unused for it and reads its
 * items, switch and score.
 */
#include "game/SpyGame/EMagicStarsChanger.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEMagicStarsChanger = SpyEvents::RegisterEventClass<SpyEvents::EMagicStarsChanger>();
} // namespace

namespace SpyEvents {

void EMagicStarsChanger::SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager)
{
    // SetOwner has to come before ReadFromIniFile, which reads nothing while GetOwner yields null.
    CSpyEventBase::SetOwner(investigation, manager);
    SetUsage(KeyLocation, Unused);
    SetUsage(KeyNotInCloseUp, Unused);
    SetUsage(KeyWaitCloseMessage, Unused);
}

void EMagicStarsChanger::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    ReadListKey(file, "Items", Required, items);
    // The value is compared with zero, so a negative number switches the stars on too.
    showStars = ReadIntKey(file, "ShowStars", Optional, 0) != 0;
    addScore = ReadIntKey(file, "AddScore", Optional, 0);
}

} // namespace SpyEvents
