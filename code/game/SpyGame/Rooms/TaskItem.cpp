/*
 * An item counts as done by the flag of its own kind, whatever the other three hold; Reset clears
 * the flags but keeps name and kind, and Serialize passes the fields in one fixed order.
 */
#include "game/SpyGame/Rooms/TaskItem.h"

#include "umbr/kernel/aSerializeValues.h"

bool TaskItem::IsDone() const
{
    switch (kind) {
    case Pick:
        return picked != 0;
    case Click:
        return clicked != 0;
    case Use:
        return used != 0;
    case Apply:
        return applied != 0;
    default:
        return false;
    }
}

void TaskItem::Reset() { picked = clicked = used = applied = 0; }

void TaskItem::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using namespace aSerialize;
    SerializeString(unit, name);
    SerializeValue(unit, kind);
    SerializeValue(unit, picked);
    SerializeValue(unit, clicked);
    SerializeValue(unit, used);
    SerializeValue(unit, applied);
}
