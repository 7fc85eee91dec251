/*
 * Logs the first Clear on each object and ignores the later ones.
 */
#include "game/SpyGame/Investigation/ClickAreaChecker.h"

#include "umbr/kernel/a_log.h"

void ClickAreaChecker::Clear()
{
    if (m_logged)
        return;
    m_logged = true;
    a_log("ClickAreaChecker::Clear(). The click-area checker is not built yet");
}
