/*
 * Registers the EventForComics event at startup and reads the comic's name and music.
 */
#include "game/SpyGame/EEventForComics.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEEventForComics = SpyEvents::RegisterEventClass<SpyEvents::EEventForComics>();
} // namespace

namespace SpyEvents {

void EEventForComics::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    comicsName = ReadStringKey(file, "ComicsName", Required, "");
    // Music may be left out; the field is then an empty string.
    comicsMusic = ReadStringKey(file, "ComicsMusic", Optional, "");
}

} // namespace SpyEvents
