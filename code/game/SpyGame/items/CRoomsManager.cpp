/*
 * Answers each lookup with false or null through one logging helper; the flags belong to the
 * object and to one operation each, so a failed GetItem does not silence a later GetRoom.
 */
#include "game/SpyGame/items/CRoomsManager.h"

#include "umbr/kernel/a_log.h"

void CRoomsManager::LogMissing(const char* operation, bool& logged)
{
    if (logged)
        return;
    logged = true;
    a_log("CRoomsManager::%s(). The rooms manager is not built yet", operation);
}

bool CRoomsManager::HasItem(const std::string&, const std::string&)
{
    LogMissing("HasItem", m_hasItemLogged);
    return false;
}

CSpyItem* CRoomsManager::GetItem(const std::string&, const std::string&)
{
    LogMissing("GetItem", m_getItemLogged);
    return nullptr;
}

CRoomBase* CRoomsManager::GetRoom(const std::string&)
{
    LogMissing("GetRoom", m_getRoomLogged);
    return nullptr;
}
