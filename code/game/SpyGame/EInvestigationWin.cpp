/*
 * Registers the InvestigationWin event at startup, marks three common keys as unused, reads two
 * flags and holds the event back in a frame with a press.
 */
#include "game/SpyGame/EInvestigationWin.h"

#include "game/SpyGame/Rooms/CInvestigationInterface.h"
#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEInvestigationWin = SpyEvents::RegisterEventClass<SpyEvents::EInvestigationWin>();
} // namespace

namespace SpyEvents {

void EInvestigationWin::SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager)
{
    CSpyEventBase::SetOwner(investigation, manager);
    SetUsage(KeyLocation, Unused);
    SetUsage(KeyNotInCloseUp, Unused);
    SetUsage(KeyPersonage, Unused);
}

bool EInvestigationWin::CanExecute()
{
    // The owner is tested before it is used, so an event without one goes straight to the base
    // check. With a press in the frame the result is false and the base is not asked.
    return !(GetOwner() && GetOwner()->IsPressInFrame()) && CSpyEventBase::CanExecute();
}

void EInvestigationWin::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    isEndGame = ReadIntKey(file, "IsEndGame", Optional, 0) != 0;
    isGoToMap = ReadIntKey(file, "IsGoToMap", Optional, 0) != 0;
}

} // namespace SpyEvents
