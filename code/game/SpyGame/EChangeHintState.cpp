/*
 * Registers the ChangeHintState event at startup and reads its single switch.
 */
#include "game/SpyGame/EChangeHintState.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEChangeHintState = SpyEvents::RegisterEventClass<SpyEvents::EChangeHintState>();
} // namespace

namespace SpyEvents {

void EChangeHintState::ReadFromIniFile(const aOptionsFile& file)
{
    // An event with no owner returns before the base reads anything, so enableLeftHint keeps its
    // earlier value.
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    // Only 1 enables.
    enableLeftHint = ReadIntKey(file, "EnableLeftHint", Required, 0) == 1;
}

} // namespace SpyEvents
