/*
 * Ties a clamp item to the wire plugged into it, tells whether that is the expected wire and draws
 * the wire in place on the clamp.
 */
#include "game/SpyGame/puzzles/CClamp.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/CWire.h"

#include "umbr/kernel/aOptionsFile.h"

CClamp::CClamp(CRoomBase* room, const std::string& name) : CPuzzleControlBase(room) { ReadFromIniFile(name); }

void CClamp::ReadFromIniFile(const std::string& name)
{
    m_item = FindItem(name);
    if (!m_item)
        return;
    if (aOptionsFile* options = SelectSection(name)) {
        m_hotSpot = options->GetPoint("hotSpot", aVec2(0.f, 0.f));
        m_targetWire = FindItem(options->GetValueDef("targetWire", ""));
    }
}

// A clamp with no wire or no expected wire is never right, so two null pointers do not count as a
// match.
bool CClamp::IsRightWire() const { return m_wire && m_targetWire && m_wire->GetItem() == m_targetWire; }

void CClamp::Render()
{
    if (!m_wire || !m_item || !m_wire->GetItem())
        return;
    const aVec2 at = m_item->GetPosition();
    const aVec2 wireSpot = m_wire->GetHotSpot();
    // Puts the two hot spots on the same point: a clamp at (100, 50) with hot spot (10, 5) and a
    // wire hot spot of (3, 2) draws the wire at (107, 53).
    m_wire->GetItem()->DrawAt(aVec2(m_hotSpot.x + at.x - wireSpot.x, m_hotSpot.y + at.y - wireSpot.y), RoomColour());
}
