/*
 * Loads a picture item and its detail items from the options, then shows or hides them. Loading
 * hides the parts, RevealUpTo turns them on as its point moves down, and hiding the figure hides
 * them again. The items are held as plain pointers, so they must stay alive while the figure uses
 * them.
 */
#include "game/SpyGame/puzzles/CCompareFigure.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_string.h"

CCompareFigure::CCompareFigure(CRoomBase* room, const std::string& name) : CPuzzleControlBase(room)
{
    ReadFromIniFile(name);
}

CCompareFigure::~CCompareFigure() = default;

void CCompareFigure::ReadFromIniFile(const std::string& name)
{
    // An unknown name ends loading here, before any item or section is looked up.
    if (!m_room || !m_room->GetItemManager()->HasItem(name))
        return;
    m_figure = FindItem(name);
    aOptionsFile* options = SelectSection(name);
    if (!m_figure || !options)
        return;
    std::vector<std::string> names;
    a_split(options->GetValue("items"), ", ", names);
    for (const std::string& part : names) {
        if (part.empty() || !m_room->GetItemManager()->HasItem(part))
            continue;
        if (CSpyItem* item = FindItem(part)) {
            item->SetVisible(false);
            m_parts.push_back(item);
        }
    }
}

bool CCompareFigure::IsShown() const { return m_figure && m_figure->IsVisible(); }

void CCompareFigure::SetVisible(bool visible)
{
    if (m_figure)
        m_figure->SetVisible(visible);
    if (!visible)
        for (CSpyItem* part : m_parts)
            part->SetVisible(false);
}

void CCompareFigure::RevealUpTo(const aVec2& point)
{
    // The comparison is strict: a part at y 100 appears for a point at 101, not at 100.
    for (CSpyItem* part : m_parts)
        if (part->GetPosition().y < point.y)
            part->SetVisible(true);
}

void CCompareFigure::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    uint32_t count = uint32_t(m_values.size());
    unit.SerializeSize(count);
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD) {
        // The 64-bit product cannot wrap for any count, and the check comes before the vector
        // grows to that size.
        unit.RequireBytes(uint64_t(count) * 4);
        m_values.assign(count, 0);
    }
    for (int32_t& value : m_values)
        aSerialize::SerializeValue(unit, value);
}
