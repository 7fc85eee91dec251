/*
 * Registers EGlintChanger at startup, marks three common keys as unused for it, and reads its
 * items, switch and score.
 */
#include "game/SpyGame/EGlintChanger.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEGlintChanger = SpyEvents::RegisterEventClass<SpyEvents::EGlintChanger>();
} // namespace

namespace SpyEvents {

void EGlintChanger::SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager)
{
    // The base call comes first so that the marks below have the last word on these keys.
    CSpyEventBase::SetOwner(investigation, manager);
    SetUsage(KeyLocation, Unused);
    SetUsage(KeyNotInCloseUp, Unused);
    SetUsage(KeyWaitCloseMessage, Unused);
}

void EGlintChanger::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    ReadListKey(file, "Items", Required, items);
    // The fallback is off, so switching the glint on takes an explicit nonzero ShowGlint.
    showGlint = ReadIntKey(file, "ShowGlint", Optional, 0) != 0;
    addScore = ReadIntKey(file, "AddScore", Optional, 0);
}

} // namespace SpyEvents
