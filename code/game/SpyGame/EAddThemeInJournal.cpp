/*
 * Registers the AddThemeInJournal event at startup and reads which theme it adds and to which set
 * of pages.
 */
#include "game/SpyGame/EAddThemeInJournal.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEAddThemeInJournal = SpyEvents::RegisterEventClass<SpyEvents::EAddThemeInJournal>();
} // namespace

namespace SpyEvents {

void EAddThemeInJournal::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    themeId = ReadStringKey(file, "ThemeId", Required, "");
    // A nonzero number counts as true, so 2 works like 1; the fallback 0 gives false.
    isGuide = ReadIntKey(file, "IsGuide", Optional, 0) != 0;
}

} // namespace SpyEvents
