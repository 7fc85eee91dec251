/*
 * Logs calls to the cursor freeze instead of acting on them. The operations share one flag, so
 * once Init has logged, a later Freeze or Update on the same object stays silent.
 */
#include "game/SpyGame/Investigation/CCursorFreeze.h"

#include "umbr/kernel/a_log.h"

void CCursorFreeze::LogMissing(const char* operation)
{
    if (m_logged)
        return;
    m_logged = true;
    a_log("CCursorFreeze::%s(). The cursor freeze is not built yet", operation);
}

void CCursorFreeze::Init() { LogMissing("Init"); }

void CCursorFreeze::Freeze() { LogMissing("Freeze"); }

void CCursorFreeze::Unfreeze(bool) { LogMissing("Unfreeze"); }

void CCursorFreeze::Update(float, bool) { LogMissing("Update"); }

bool CCursorFreeze::IsFrozen()
{
    LogMissing("IsFrozen");
    return false;
}
