/*
 * Saves and loads one journal picture through the same calls, so their order is the stored format.
 */
#include "game/SpyGame/Rooms/Locations/JournalEntry.h"

#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aSerializeValues.h"

void JournalEntry::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeString(unit, ownerName);
    aSerialize::SerializeString(unit, imageName);
    aSerialize::SerializeValue(unit, rect.x);
    aSerialize::SerializeValue(unit, rect.y);
    aSerialize::SerializeValue(unit, rect.width);
    aSerialize::SerializeValue(unit, rect.height);
    // The picture itself is not stored, so a loaded entry starts without one.
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD)
        image = nullptr;
}
