/*
 * Runs a timed alpha ramp on each entry's item and, once the time is up, sets the end state and
 * drops the entry. Saving writes items by name, and loading finds them again in the room.
 */
#include "game/SpyGame/puzzles/CItemsFader.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>
#include <string>

namespace chp {

CItemsFader::CItemsFader(CRoomBase* room, float fadeTime, bool fadeOut)
    : m_room(room), m_fadeTime(fadeTime), m_fadeOut(fadeOut)
{
}

void CItemsFader::Update(float dt)
{
    // The end state is set on the update after the time runs out, so the last ramp step is drawn
    // first. With a fade time of 2 and 1 second left, a fade out gives alpha 127.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        CSpyItem* item = it->item;
        if (it->remaining > 0.f) {
            it->remaining -= dt;
            const float step = m_fadeTime / 255.f;
            float alpha = 0.f;
            if (m_fadeOut) {
                alpha = std::max(0.f, it->remaining / step);
            } else {
                alpha = std::min(255.f, (m_fadeTime - it->remaining) / step);
                item->SetVisible(true);
            }
            item->SetColor((uint32_t(alpha) << 24) | 0x00FFFFFFu, true);
            ++it;
            continue;
        }
        // Full alpha is restored even on a hidden item, so showing it later does not leave it
        // transparent.
        item->SetColor(0xFFFFFFFFu, true);
        item->SetVisible(!m_fadeOut);
        it = m_entries.erase(it);
    }
}

void CItemsFader::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeValue(unit, m_fadeTime);
    uint32_t count = uint32_t(m_entries.size());
    unit.SerializeSize(count);
    if (unit.mode != aSerializeUnit::MODE_LOAD) {
        for (Entry& entry : m_entries) {
            std::string name = entry.item->GetName();
            SerializeValue(unit, entry.remaining);
            SerializeString(unit, name);
        }
        return;
    }
    // An entry takes at least 6 bytes: its time and an empty name's size word.
    unit.RequireBytes(uint64_t{count} * 6);
    m_entries.clear();
    for (uint32_t i = 0; i < count; ++i) {
        Entry entry;
        std::string name;
        // Both values are read before the lookup, so a dropped entry leaves the next one aligned.
        SerializeValue(unit, entry.remaining);
        SerializeString(unit, name);
        entry.item = m_room ? m_room->FindItem(name) : nullptr;
        if (entry.item)
            m_entries.push_back(entry);
    }
}

} // namespace chp
