#include "game/SpyGame/CInventory.h"

#include "umbr/kernel/a_log.h"

void CInventory::LogMissing(const char* operation)
{
    if (m_logged)
        return;
    m_logged = true;
    a_log("CInventory::%s(). The inventory is not built yet", operation);
}

void CInventory::Render() { LogMissing("Render"); }
void CInventory::SetRect(const aRect&) { LogMissing("SetRect"); }
CSpyItem* CInventory::UpdateTooltip(int, int)
{
    LogMissing("UpdateTooltip");
    return nullptr;
}
void CInventory::ResetScroll() { LogMissing("ResetScroll"); }
