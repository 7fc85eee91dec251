/*
 * Puts the listed items in the inventory when the room's enter count is exactly one, and turns the
 * number already held into a suffix for the message id.
 */
#include "game/SpyGame/Rooms/Locations/FirstVisitGifts.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomBase.h"

GiftsCarried GiveOnFirstVisit(CRoomBase& room, std::initializer_list<const char*> items)
{
    CPersonageInterface* personage = room.GetPersonage();
    // None also comes back from a first visit with nothing carried, so it does not tell whether
    // items were given.
    if (!personage || personage->GetRoomEnterCount(room.GetName()) != 1)
        return GiftsCarried::None;
    size_t carried = 0;
    CInventoryInterface& inventory = personage->GetInventory();
    for (const char* item : items) {
        // Checked before PutItem, or the gift would count itself.
        if (inventory.HasItem(item))
            ++carried;
        inventory.PutItem(item);
    }
    if (carried == 0)
        return GiftsCarried::None;
    return carried == items.size() ? GiftsCarried::All : GiftsCarried::Some;
}

std::string FirstVisitGiftsWord(const std::string& word, GiftsCarried carried)
{
    switch (carried) {
    case GiftsCarried::Some:
        return word + "_some";
    case GiftsCarried::All:
        return word + "_all";
    default:
        return word;
    }
}
