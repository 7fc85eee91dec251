#include "game/SpyGame/dialogs/CTipManager.h"

#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aSerializeValues.h"

CTipManager::CTipManager() : aSerializeEntity("<TipManager>", 0) {}

void CTipManager::Init(const std::string&) { m_missing.LogMissing("Init"); }
void CTipManager::Update(float) { m_missing.LogMissing("Update"); }
void CTipManager::HideTip() { m_missing.LogMissing("HideTip"); }

void CTipManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    uint32_t count = 0;
    unit.SerializeSize(count);
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD)
        return;
    // No tips are known: every saved entry is read and dropped.
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        aSerialize::SerializeString(unit, name);
        if (auto child = unit.BeginChild("", 0)) {
            child->SeekRead(child->GetData().size());
            child->End();
        }
    }
}
