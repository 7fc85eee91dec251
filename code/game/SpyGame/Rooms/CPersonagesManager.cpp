/*
 * Answers both lookups with null, whatever the name, so a caller must test the result. The first
 * call of each lookup writes a log line; its own flag silences the later ones.
 */
#include "game/SpyGame/Rooms/CPersonagesManager.h"

#include "umbr/kernel/a_log.h"

CPersonage* CPersonagesManager::GetPersonage(const std::string&)
{
    if (!m_getLogged) {
        m_getLogged = true;
        a_log("CPersonagesManager::GetPersonage(). The personages manager is not built yet");
    }
    return nullptr;
}

const CPersonagesManager::ISpyPool* CPersonagesManager::GetISpyPool(const std::string&)
{
    if (!m_poolLogged) {
        m_poolLogged = true;
        a_log("CPersonagesManager::GetISpyPool(). The hidden-object pools are not built yet");
    }
    return nullptr;
}
