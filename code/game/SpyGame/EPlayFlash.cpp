/*
 * Registers the movie event during static initialisation and reads its two names. The movie file
 * is a required key, while the music is optional and falls back to empty.
 */
#include "game/SpyGame/EPlayFlash.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEPlayFlash = SpyEvents::RegisterEventClass<SpyEvents::EPlayFlash>();
} // namespace

namespace SpyEvents {

void EPlayFlash::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    flashFile = ReadStringKey(file, "FlashFile", Required, "");
    musicName = ReadStringKey(file, "MusicName", Optional, "");
}

} // namespace SpyEvents
