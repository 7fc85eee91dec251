/*
 * Answers each query with an empty text, whatever the room, and logs the operation's name on its
 * first call. The queries keep separate flags, so one being logged does not silence another.
 */
#include "game/SpyGame/Rooms/CInvestigation.h"

#include "umbr/kernel/a_log.h"

void CInvestigation::LogMissing(const char* operation, bool& logged)
{
    if (logged)
        return;
    logged = true;
    a_log("CInvestigation::%s(). The investigation is not built yet", operation);
}

std::string CInvestigation::GetRoomClass(const std::string&)
{
    LogMissing("GetRoomClass", m_classLogged);
    return {};
}

std::string CInvestigation::GetName()
{
    LogMissing("GetName", m_nameLogged);
    return {};
}

std::string CInvestigation::GetFolder()
{
    LogMissing("GetFolder", m_folderLogged);
    return {};
}
