/*
 * Answers every item lookup with null, logging only once per room object.
 */
#include "game/SpyGame/CRoomBase.h"

#include "umbr/kernel/a_log.h"

CSpyItem* CRoomBase::GetItem(const std::string&)
{
    if (!m_logged) {
        m_logged = true;
        a_log("CRoomBase::GetItem(). The room is not built yet");
    }
    return nullptr;
}
