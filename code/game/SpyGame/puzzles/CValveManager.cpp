/*
 * Builds one valve per name in the section's list and stands between them and the room. Presses go
 * down through OnClick to the valve owning the item, Update drives the valves, and their state
 * changes come back up through OnValveStateChanged to this manager's own delegate.
 */
#include "game/SpyGame/puzzles/CValveManager.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/sound/aSerializeSound.h"

CValveManager::CValveManager(CRoomBase* room, const std::string& section) : CPuzzleControl(room)
{
    ReadFromIniFile(section);
}

CValveManager::~CValveManager() = default;

void CValveManager::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    m_openSound = FindSound(options->GetValue("sound_valve_open"));
    std::vector<std::string> names;
    options->GetList(names, "valves");
    for (const std::string& name : names) {
        m_valves.push_back(std::make_unique<CValve>(m_room, name));
        m_valves.back()->SetDelegate(this);
    }
}

void CValveManager::Update(float dt)
{
    for (const auto& valve : m_valves)
        valve->Update(dt);
}

bool CValveManager::OnClick(CSpyItem* item)
{
    // This check also keeps a null item from matching a valve that has no mask, whose mask pointer
    // is null.
    if (!item)
        return false;
    for (const auto& valve : m_valves) {
        // The opened picture isn't compared, so a press on it returns false.
        if (valve->GetClosedItem() != item && valve->GetMaskItem() != item)
            continue;
        // The sound restarts whatever the valve's state; Open then ignores a valve that isn't
        // closed.
        RestartSound(m_openSound);
        valve->Open();
        return true;
    }
    return false;
}

void CValveManager::SetDefaultCursors()
{
    for (const auto& valve : m_valves)
        for (CSpyItem* item : {valve->GetClosedItem(), valve->GetMaskItem(), valve->GetOpenedItem()})
            if (item)
                item->SetCursorName("default");
}

void CValveManager::OnValveStateChanged(CValve* valve, int32_t state)
{
    Tell([&](CValveManagerDelegate& d) { d.OnValveStateChanged(valve, state); });
}

void CValveManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // Valves first, then the sound: loading reads in this same order.
    for (const auto& valve : m_valves)
        aSerialize::SerializeChild(unit, *valve);
    aSerialize::SerializeSound(unit, m_openSound);
}
