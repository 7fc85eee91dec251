/*
 * Answers from state held elsewhere and changes none of it: flags in two other rooms, and the
 * current personage's inventory and room record. The local helper reads a flag item by its
 * visibility, and the public function joins two such reads with the personage's own state.
 */
#include "game/SpyGame/Rooms/Locations/ForensicLabDue.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

// Asked every frame: the silent lookups, so that a missing flag logs nothing.
bool Shown(CRoomsManager* rooms, const std::string& room, const std::string& item)
{
    // GetItem is reached only once the manager, the room and the item are known to exist.
    if (!rooms || !rooms->HasRoom(room) || !rooms->HasItem(room, item))
        return false;
    const CSpyItem* flag = rooms->GetItem(room, item);
    return flag && flag->IsVisible();
}

} // namespace

bool IsForensicLabDue(CRoomBase& room)
{
    CRoomsManager* rooms = room.GetRoomsManager();
    if (!Shown(rooms, "LaptopRestore", "PUZZLEWON"))
        return false;
    CPersonagesManagerInterface* personages = room.GetPersonagesManager();
    CPersonageInterface* personage = personages ? personages->GetCurrentPersonage() : nullptr;
    if (!personage)
        return false;
    const CInventoryInterface& inventory = personage->GetInventory();
    // One visit is enough to fail here, even with LOCATIONFINISHED still hidden.
    return inventory.HasItem("COTTON_SWAB_INV") && inventory.HasItem("FABRIC_SAMPLE") &&
           personage->GetRoomEnterCount("ForensicLab") == 0 && !Shown(rooms, "ForensicLab", "LOCATIONFINISHED");
}
