/*
 * Moves a list of room items along one vector with a shared, growing speed. The constructor fills
 * the list and the motion values from an options section, and nothing moves until Start sets the
 * flag that Update checks. Update hides and drops items that have left the room, and clears the
 * flag when the list is empty.
 */
#include "game/SpyGame/puzzles/CItemsMover.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>
#include <cmath>

CItemsMover::CItemsMover(CRoomBase* room, const std::string& section) : CPuzzleControlBase(room)
{
    ReadFromIniFile(section);
}

CItemsMover::~CItemsMover() = default;

void CItemsMover::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    // Names the room does not know are skipped. Items are appended, so a second read adds to the
    // list.
    std::vector<std::string> names;
    options->GetList(names, "items");
    for (const std::string& name : names)
        if (CSpyItem* item = FindItem(name))
            m_items.push_back(item);
    m_direction = options->GetPoint("vector", aVec2(0.f, 0.f));
    m_maxSpeed = options->GetFloatDef("speed", 0.f);
    m_acceleration = options->GetFloatDef("acceleration", 0.f);
}

void CItemsMover::Update(float dt)
{
    if (!m_moving)
        return;
    // The speed is capped at the top speed, and stopping does not reset it.
    if (m_speed < m_maxSpeed)
        m_speed = std::min(m_speed + m_acceleration * dt, m_maxSpeed);
    // A zero direction moves nothing.
    const float length = std::sqrt(m_direction.x * m_direction.x + m_direction.y * m_direction.y);
    // Dividing by the length makes the speed independent of the vector's size: (3, 4) at speed 10
    // gives (6, 8) per second.
    const aVec2 velocity = length > 0.f ? aVec2(m_direction.x * m_speed / length, m_direction.y * m_speed / length)
                                        : aVec2(0.f, 0.f);
    const aVec2 origin = m_room ? m_room->GetPosition() : aVec2(0.f, 0.f);
    const int left = int(origin.x), top = int(origin.y);
    const int right = left + (m_room ? m_room->GetScaledWidth() : 0);
    const int bottom = top + (m_room ? m_room->GetScaledHeight() : 0);
    // Leavers are collected first because erasing from the list inside the loop over it would
    // invalidate the iteration.
    std::vector<CSpyItem*> gone;
    for (CSpyItem* item : m_items) {
        const aVec2 at = item->GetPosition();
        item->SetPosition(aVec2(at.x + velocity.x * dt, at.y + velocity.y * dt), true);
        const aVec2 now = item->GetPosition();
        const int x = int16_t(int32_t(now.x)), y = int16_t(int32_t(now.y));
        if (x + item->GetWidth() <= left || y + item->GetHeight() <= top || x >= right || y >= bottom)
            gone.push_back(item);
    }
    for (CSpyItem* item : gone) {
        std::erase(m_items, item);
        item->SetVisible(false);
    }
    if (m_items.empty())
        m_moving = false;
}

void CItemsMover::Clear()
{
    for (CSpyItem* item : m_items)
        item->SetVisible(false);
    m_items.clear();
    m_moving = false;
}

// Items, direction and limits are not written; they come from the options section.
void CItemsMover::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    aSerialize::SerializeValue(unit, m_speed);
    aSerialize::SerializeValue(unit, m_moving);
}
