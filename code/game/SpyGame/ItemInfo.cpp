/*
 * Puts an item's counts, current texts and targets back to their loaded values, and passes those
 * same fields through a serialize unit for saved games.
 */
#include "game/SpyGame/ItemInfo.h"

#include "game/SpyGame/Rooms/SerializeBlocks.h"
#include "umbr/kernel/aSerializeValues.h"

void ItemInfo::Reset()
{
    useCount = 0;
    clickCount = 0;
    about = aboutLoaded;
    clickUse = clickUseLoaded;
    successApply = successApplyLoaded;
    badUse = badUseLoaded;
    useTo = useToLoaded;
}

void ItemInfo::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using namespace aSerialize;
    // The order of these calls is the order in the saved data.
    SerializeValue(unit, useCount);
    SerializeValue(unit, clickCount);
    SerializeString(unit, about);
    SerializeString(unit, clickUse);
    saveblocks::SerializeVector(unit, useTo);
    SerializeString(unit, successApply);
    SerializeString(unit, badUse);
}
