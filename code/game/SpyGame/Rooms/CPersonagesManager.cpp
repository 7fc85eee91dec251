#include "game/SpyGame/Rooms/CPersonagesManager.h"

#include "umbr/kernel/a_log.h"

bool CPersonagesManager::IsNpcKnown(const std::string&)
{
    if (!m_knownNpcLogged) {
        m_knownNpcLogged = true;
        a_log("CPersonagesManager::IsNpcKnown(). The personages manager is not built yet");
    }
    return false;
}

void CPersonagesManager::AddKnownNpc(const std::string&)
{
    if (!m_knownNpcLogged) {
        m_knownNpcLogged = true;
        a_log("CPersonagesManager::AddKnownNpc(). The personages manager is not built yet");
    }
}

CPersonage* CPersonagesManager::GetPersonage(const std::string&)
{
    if (!m_getLogged) {
        m_getLogged = true;
        a_log("CPersonagesManager::GetPersonage(). The personages manager is not built yet");
    }
    return nullptr;
}
