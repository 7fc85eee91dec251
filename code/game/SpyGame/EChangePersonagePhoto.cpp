/*
 * Registers the ChangePersonagePhoto event at startup and reads the photo name.
 */
#include "game/SpyGame/EChangePersonagePhoto.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEChangePersonagePhoto = SpyEvents::RegisterEventClass<SpyEvents::EChangePersonagePhoto>();
} // namespace

namespace SpyEvents {

void EChangePersonagePhoto::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    // The fallback is the word "NULL", so a test for an empty string would not detect a missing
    // key.
    namePhoto = ReadStringKey(file, "NamePhoto", Required, "NULL");
}

} // namespace SpyEvents
