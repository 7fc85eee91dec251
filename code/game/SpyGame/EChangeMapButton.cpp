/*
 * Registers the ChangeMapButton event at startup and reads its switch in inverted form.
 */
#include "game/SpyGame/EChangeMapButton.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEChangeMapButton = SpyEvents::RegisterEventClass<SpyEvents::EChangeMapButton>();
} // namespace

namespace SpyEvents {

void EChangeMapButton::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    // The key says disable, the field says enabled: DisableBtn=1 gives false, 0 gives true.
    buttonEnabled = ReadIntKey(file, "DisableBtn", Required, 0) == 0;
}

} // namespace SpyEvents
