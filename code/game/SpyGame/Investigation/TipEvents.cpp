/*
 * Routes its operations to LogMissing, which logs the first one called on each object; Update
 * returns false whatever the time step.
 */
#include "game/SpyGame/Investigation/TipEvents.h"

#include "umbr/kernel/a_log.h"

void TipEvents::LogMissing(const char* operation)
{
    if (m_logged)
        return;
    m_logged = true;
    a_log("TipEvents::%s(). The tip events are not built yet", operation);
}

void TipEvents::Init(CInGameDialogs*, CInvestigation*) { LogMissing("Init"); }

void TipEvents::Reset() { LogMissing("Reset"); }

bool TipEvents::Update(float)
{
    LogMissing("Update");
    return false;
}
