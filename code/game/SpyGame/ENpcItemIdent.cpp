/*
 * Registers the event class during static initialisation and fills one event from its settings
 * file. An owner has to be set before ReadFromIniFile, which otherwise returns at once, and the
 * read ends by deriving the items to take from the inventory condition.
 */
#include "game/SpyGame/ENpcItemIdent.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"
#include "game/SpyGame/items/objects/ItemKey.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredENpcItemIdent = SpyEvents::RegisterEventClass<SpyEvents::ENpcItemIdent>();
} // namespace

namespace SpyEvents {

void ENpcItemIdent::SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager)
{
    CSpyEventBase::SetOwner(investigation, manager);
    SetUsage(KeyItemsInInventory, Required);
}

void ENpcItemIdent::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    npcImage = ReadStringKey(file, "NPC_Image", Required, "");
    textId = ReadStringKey(file, "TextId", Required, "");
    showItem = ReadStringKey(file, "ShowItem", Required, "");
    isDelItem = ReadIntKey(file, "IsDelItem", Optional, 0) != 0;
    openItem = ReadStringKey(file, "OpenItem", Optional, "");
    // The items the NPC takes: the held ones its condition asks for.
    removeItems.clear();
    // Entries that start with '!' are left out along with empty ones: "lamp", "!rope" and "" yield
    // one name, taken from "lamp".
    for (const std::string& entry : GetItemsInInventory())
        if (!entry.empty() && entry[0] != '!')
            removeItems.push_back(ItemKey(entry).name);
}

} // namespace SpyEvents
