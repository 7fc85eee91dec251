#include "game/SpyGame/CInventory.h"

#include "game/SpyGame/CPersonage.h"
#include "umbr/kernel/a_log.h"

CInventory::CInventory(CPersonage& owner) : m_entityName("Inventory : " + owner.GetName()) {}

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
// Nothing is held yet: nothing to empty, nothing to save.
void CInventory::Clear() {}
void CInventory::Serialize(aSerialize::aSerializeUnit&, uint8_t) {}
