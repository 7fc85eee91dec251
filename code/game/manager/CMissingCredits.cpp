/*
 * Construction and Restart each write one log line; the script is named there, not opened.
 */
#include "game/manager/CMissingCredits.h"

#include "umbr/kernel/a_log.h"

CMissingCredits::CMissingCredits(const std::string& script)
{
    a_log("UCServer(%s). The credits player is not built yet", script.c_str());
}

void CMissingCredits::Restart() { a_log("UCServer::Restart(). The credits player is not built yet"); }
