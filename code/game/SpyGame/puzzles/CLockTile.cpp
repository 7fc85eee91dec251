/*
 * Draws one tile, tests points against it and saves it. The item is saved by name and found again
 * in the room on load.
 */
#include "game/SpyGame/puzzles/CLockTile.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"

#include "umbr/kernel/aSerializeValues.h"

CLockTile::CLockTile(CRoomBase* room, CSpyItem* item, int32_t kind) : m_room(room), m_item(item), m_kind(kind) {}

CLockTile::~CLockTile() = default;

void CLockTile::Render()
{
    if (m_item && m_kind != 0)
        m_item->DrawAt(m_x, m_y, 0xFFFFFFFF);
}

bool CLockTile::HitTest(float px, float py) const
{
    if (!m_item)
        return false;
    // Corner and point both lose their fraction before the comparison: a corner at 10.7 and a
    // point at 10.2 both become 10, which is a hit.
    const int x = int16_t(m_x), y = int16_t(m_y), cx = int16_t(px), cy = int16_t(py);
    return x <= cx && cx < x + m_item->GetWidth() && y <= cy && cy < y + m_item->GetHeight();
}

void CLockTile::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    std::string name = m_item ? m_item->GetName() : std::string();
    SerializeString(unit, name);
    if (unit.mode == aSerializeUnit::MODE_LOAD) {
        CSpyItemManager* items = m_room ? m_room->GetItemManager() : nullptr;
        // No name, no room or an unknown name leaves the tile without an item, so it neither draws
        // nor takes hits.
        m_item = (!name.empty() && items && items->HasItem(name)) ? m_room->FindItem(name) : nullptr;
    }
    SerializeValue(unit, m_kind);
    SerializeValue(unit, m_x);
    SerializeValue(unit, m_y);
}
