/*
 * Finds an item in another room from a "Room:ITEM" key and tells whether it is shown. Read builds
 * on Find, and failed lookups go through ReportOnce, which remembers the keys already logged.
 */
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/a_log.h"

CItemFlags::State CItemFlags::Read(CRoomsManager* rooms, const std::string& key)
{
    const CSpyItem* item = Find(rooms, key);
    // A flag that cannot be found is kept apart from one that is merely hidden.
    if (!item)
        return Missing;
    return item->IsVisible() ? Visible : Hidden;
}

CSpyItem* CItemFlags::Find(CRoomsManager* rooms, const std::string& key)
{
    // "MechanicsShop:HOLE_PATCH" splits at index 13 into the room and the item.
    const size_t colon = key.find(':');
    if (!rooms || colon == std::string::npos) {
        ReportOnce(key, "key", key);
        return nullptr;
    }
    const std::string room = key.substr(0, colon);
    const std::string item = key.substr(colon + 1);
    // The silent questions first: the lookups that log would log every frame.
    if (!rooms->HasRoom(room)) {
        ReportOnce(key, "room", room);
        return nullptr;
    }
    if (!rooms->HasItem(room, item)) {
        ReportOnce(key, "item", key);
        return nullptr;
    }
    return rooms->GetItem(room, item);
}

void CItemFlags::ReportOnce(const std::string& key, const char* what, const std::string& name)
{
    // insert reports true only for a new key, so a key is logged once even if it later fails for
    // another reason.
    if (m_reported.insert(key).second)
        a_log("CItemFlags::Read(). No flag %s '%s'", what, name.c_str());
}
