/*
 * Registers the AddScore event during static initialization and fills its one field from the
 * options file.
 */
#include "game/SpyGame/EAddScore.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEAddScore = SpyEvents::RegisterEventClass<SpyEvents::EAddScore>();
} // namespace

namespace SpyEvents {

void EAddScore::ReadFromIniFile(const aOptionsFile& file)
{
    // With no owner set, addScore stays as it was.
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    addScore = ReadIntKey(file, "AddScore", Required, 0);
}

} // namespace SpyEvents
