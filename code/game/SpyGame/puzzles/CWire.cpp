/*
 * Fills a wire's item pointers and hot spot from the options section that shares the item's name.
 */
#include "game/SpyGame/puzzles/CWire.h"

#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/kernel/aOptionsFile.h"

CWire::CWire(CRoomBase* room, const std::string& name) : CPuzzleControlBase(room) { ReadFromIniFile(name); }

CWire::~CWire() = default;

void CWire::ReadFromIniFile(const std::string& name)
{
    m_item = FindItem(name);
    // Without its item the wire reads no section and the other pointers stay null.
    if (!m_item)
        return;
    if (aOptionsFile* options = SelectSection(name)) {
        m_wiresBunch = FindItem(options->GetValueDef("wiresBunch", ""));
        m_wireFromBunch = FindItem(options->GetValueDef("wireFromBunch", ""));
        m_hotSpot = options->GetPoint("hotSpot", aVec2(0.f, 0.f));
    }
}
