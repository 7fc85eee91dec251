/*
 * Converts a room and item pair to its text form and back, saves it and orders it. Parsing the
 * result of ToString restores the same pair as long as the room name holds no colon.
 */
#include "game/SpyGame/items/objects/ItemKey.h"

#include "umbr/kernel/aSerializeValues.h"

#include <utility>

ItemKey::ItemKey(std::string room_, std::string item) : name(std::move(item)), room(std::move(room_)) {}

ItemKey::ItemKey(const std::string& text) { Parse(text); }

void ItemKey::Parse(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        room.clear();
        name = text;
        return;
    }
    // "a:b:c" gives room "a" and item "b:c"; ":lamp" gives an empty room, just as "lamp" does.
    room = text.substr(0, colon);
    name = text.substr(colon + 1);
}

std::string ItemKey::ToString() const { return room + ":" + name; }

void ItemKey::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    aSerialize::SerializeString(unit, room);
    aSerialize::SerializeString(unit, name);
}

bool ItemKey::operator<(const ItemKey& other) const
{
    if (room != other.room)
        return room < other.room;
    return name < other.name;
}
