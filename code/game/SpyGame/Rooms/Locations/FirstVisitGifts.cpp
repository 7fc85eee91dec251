#include "game/SpyGame/Rooms/Locations/FirstVisitGifts.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomBase.h"

void GiveOnFirstVisit(CRoomBase& room, std::initializer_list<const char*> items)
{
    CPersonageInterface* personage = room.GetPersonage();
    if (!personage || personage->GetRoomEnterCount(room.GetName()) != 1)
        return;
    for (const char* item : items)
        personage->GetInventory().PutItem(item);
}
