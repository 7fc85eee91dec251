#pragma once
// A rooms manager that holds nothing but rooms' item managers, for tests that
// need items of several rooms by name without loading rooms.
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/items/CSpyItemManager.h"

#include "umbr/kernel/a_log.h"

#include <map>
#include <string>

namespace testkit::game {

class ItemRooms : public CRoomsManager {
public:
    // Room name to its items; not owned.
    std::map<std::string, CSpyItemManager*> rooms;

    bool HasItem(const std::string& room, const std::string& item) override
    {
        auto it = rooms.find(room);
        return it != rooms.end() && it->second->HasItem(item);
    }
    // A missing room logs as the rooms manager does; a missing item as its item manager does.
    CSpyItem* GetItem(const std::string& room, const std::string& item) override
    {
        auto it = rooms.find(room);
        if (it == rooms.end()) {
            a_log("CRoomManager::GetRoom(). Cannot find room: %s", room.c_str());
            return nullptr;
        }
        return it->second->GetItem(item);
    }
};

} // namespace testkit::game
