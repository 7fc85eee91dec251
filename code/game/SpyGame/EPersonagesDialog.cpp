/*
 * Registers the conversation event during static initialisation and reads its personage list and
 * text prefix. An event without an owner returns before any key is read and keeps its defaults.
 */
#include "game/SpyGame/EPersonagesDialog.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEPersonagesDialog = SpyEvents::RegisterEventClass<SpyEvents::EPersonagesDialog>();
} // namespace

namespace SpyEvents {

void EPersonagesDialog::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    ReadListKey(file, "DialogWithPersonages", Required, personages);
    textIdPrefix = ReadStringKey(file, "TextIdPrefix", Required, "");
}

} // namespace SpyEvents
