/*
 * Registers the AddISpyToTask event class during static initialization and reads its item count
 * from the options file.
 */
#include "game/SpyGame/EAddISpyToTask.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
// Exists for its initializer, which does the registration; maybe_unused silences the warning for a
// constant that nothing here reads.
[[maybe_unused]] const bool registeredEAddISpyToTask = SpyEvents::RegisterEventClass<SpyEvents::EAddISpyToTask>();
} // namespace

namespace SpyEvents {

void EAddISpyToTask::ReadFromIniFile(const aOptionsFile& file)
{
    // Without an owner nothing is read and iSpyCount keeps its value.
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    iSpyCount = ReadIntKey(file, "ISpyCount", Required, 0);
}

} // namespace SpyEvents
