/*
 * Answers hint conditions from the current personage, asked for afresh on each call so that a
 * change of personage takes effect at once. Without a manager or a personage the answers are 0 and
 * false.
 */
#include "game/SpyGame/Investigation/CHintSources.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/items/objects/ItemKey.h"

int32_t CHintSources::GetCurrentRoomEnterCount(const std::string& room)
{
    CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    if (!personage)
        return 0;
    // A room without stored info counts as entered 0 times.
    const RoomInfo* info = personage->FindRoomInfo(room);
    return info ? info->enterCount : 0;
}

bool CHintSources::HasItem(const std::string& name)
{
    // The conditions ask by key text; the inventory knows its items by name.
    CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    return personage && personage->GetInventory().HasItem(ItemKey(name).name);
}
