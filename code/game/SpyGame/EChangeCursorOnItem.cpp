/*
 * Registers the cursor-changing event at startup and loads its cursor name and item list.
 */
#include "game/SpyGame/EChangeCursorOnItem.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEChangeCursorOnItem = SpyEvents::RegisterEventClass<SpyEvents::EChangeCursorOnItem>();
} // namespace

namespace SpyEvents {

void EChangeCursorOnItem::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    // The fallback is the name "default", so a section without Cursor does not leave the field
    // empty.
    cursor = ReadStringKey(file, "Cursor", Optional, "default");
    ReadListKey(file, "Items", Required, items);
}

} // namespace SpyEvents
