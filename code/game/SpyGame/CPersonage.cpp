#include "game/SpyGame/CPersonage.h"

#include "umbr/kernel/a_log.h"

#include <cstdlib>

void CPersonage::ChangeRoomInfo(const std::string& room, const std::string& type, const std::string& value)
{
    if (type == "ISpyRoom")
        m_iSpyRooms[room] = std::atoi(value.c_str()) != 0;
}

bool CPersonage::IsISpyRoom(const std::string& room) const
{
    auto it = m_iSpyRooms.find(room);
    return it != m_iSpyRooms.end() && it->second;
}

bool CPersonage::IsUseNone(const std::string&)
{
    if (!m_useLogged) {
        m_useLogged = true;
        a_log("CPersonage::IsUseNone(). The personage's item data is not built yet");
    }
    return false;
}
