/*
 * Registers the LocationFinish event at startup and reads its two map flags and a text identifier.
 */
#include "game/SpyGame/ELocationFinish.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredELocationFinish = SpyEvents::RegisterEventClass<SpyEvents::ELocationFinish>();
} // namespace

namespace SpyEvents {

void ELocationFinish::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    // The fallback is 1, so leaving the key out gives true, although the member itself starts as
    // false.
    disableOnMap = ReadIntKey(file, "DisableOnMap", Optional, 1) != 0;
    hideOnMap = ReadIntKey(file, "HideOnMap", Optional, 0) != 0;
    textId = ReadStringKey(file, "TextId", Optional, "");
}

} // namespace SpyEvents
