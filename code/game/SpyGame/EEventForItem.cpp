/*
 * Registers the EventForItem event at startup and reads an NPC image, a text, the items to hide
 * and show, and a score.
 */
#include "game/SpyGame/EEventForItem.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEEventForItem = SpyEvents::RegisterEventClass<SpyEvents::EEventForItem>();
} // namespace

namespace SpyEvents {

void EEventForItem::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    // The five keys are optional, so a section with none of them gives four empty strings and a
    // zero.
    npcImage = ReadStringKey(file, "NPC_Image", Optional, "");
    textId = ReadStringKey(file, "TextId", Optional, "");
    hideItem = ReadStringKey(file, "HideItem", Optional, "");
    showItem = ReadStringKey(file, "ShowItem", Optional, "");
    addScore = ReadIntKey(file, "AddScore", Optional, 0);
}

} // namespace SpyEvents
