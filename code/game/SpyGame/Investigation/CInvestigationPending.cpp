// Operations of pieces that come later: the save block.
// Each logs once that it is missing and answers false or nothing.
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "umbr/kernel/a_log.h"

namespace {

void LogOnce(bool& logged, const char* operation)
{
    if (logged)
        return;
    logged = true;
    a_log("CInvestigation::%s(). The piece is not built yet", operation);
}

} // namespace

void CInvestigation::Serialize(aSerialize::aSerializeUnit&, uint8_t) { LogOnce(m_missingLogged[5], "Serialize"); }
