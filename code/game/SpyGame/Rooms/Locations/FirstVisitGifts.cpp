#include "game/SpyGame/Rooms/Locations/FirstVisitGifts.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"

void GiveOnFirstVisit(CRoomBase& room, std::initializer_list<const char*> items)
{
    CPersonage* personage = room.GetPersonage();
    if (!personage || personage->GetRoomEnterCount(room.GetName()) != 1)
        return;
    for (const char* item : items)
        personage->GetInventory().PutItem(item);
}
