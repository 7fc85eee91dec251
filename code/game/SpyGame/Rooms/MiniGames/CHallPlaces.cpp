/*
 * Reads a list pairing plates with flag keys from the room's settings, then sorts the shown plates
 * by whether their flag item is visible. Read must run before Done or Undone, which otherwise find
 * an empty list.
 */
#include "game/SpyGame/Rooms/MiniGames/CHallPlaces.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/a_log.h"

void CHallPlaces::Read(CRoomBase& hall)
{
    // Cleared before the section is looked for, so a room without it ends with no places.
    m_places.clear();
    // A copy: reading moves the file's cursor.
    aOptionsFile ext = hall.GetExtSettings();
    if (!ext.SelectSection("PlacesDone"))
        return;
    for (bool more = ext.FirstKey(); more; more = ext.NextKey()) {
        const std::string plate = ext.GetKeyName();
        // The plate is a borrowed pointer into the hall's items, so the list must not outlive
        // them.
        if (CSpyItem* item = hall.FindItem(plate))
            m_places.emplace_back(item, ext.GetKeyValue());
        else
            a_log("CHallPlaces::Read. No plate '%s' for a place done", plate.c_str());
    }
}

std::vector<CSpyItem*> CHallPlaces::Done(CRoomsManager* rooms)
{
    std::vector<CSpyItem*> done;
    for (const auto& [plate, flag] : m_places)
        if (plate->IsVisible() && m_flags.IsVisible(rooms, flag))
            done.push_back(plate);
    return done;
}

size_t CHallPlaces::Undone(CRoomsManager* rooms)
{
    size_t undone = 0;
    for (const auto& [plate, flag] : m_places)
        if (plate->IsVisible() && !m_flags.IsVisible(rooms, flag))
            ++undone;
    return undone;
}
