/*
 * Refuses every location with false; the flag limits the log to one line per object.
 */
#include "game/SpyGame/Investigation/CGlobalMap.h"

#include "umbr/kernel/a_log.h"

bool CGlobalMap::AddLocation(const std::string&, const std::string&)
{
    if (!m_logged) {
        m_logged = true;
        a_log("CGlobalMap::AddLocation(). The global map is not built yet");
    }
    return false;
}
