#include "game/SpyGame/Rooms/CSpyEventsManager.h"

#include "umbr/kernel/a_log.h"

void CSpyEventsManager::LogMissing(const char* operation, bool& logged)
{
    if (logged)
        return;
    logged = true;
    a_log("CSpyEventsManager::%s(). The events manager is not built yet", operation);
}

void CSpyEventsManager::SetInvestigation(CInvestigationInterface*) { LogMissing("SetInvestigation", m_setLogged); }

bool CSpyEventsManager::AddEvents(const std::string&, const std::string&)
{
    LogMissing("AddEvents", m_addLogged);
    return false;
}

void CSpyEventsManager::Reset(const std::string&) { LogMissing("Reset", m_resetLogged); }
