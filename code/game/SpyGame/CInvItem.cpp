/*
 * Keeps one inventory entry: the item shown in it and, when that is a group item, the member items
 * collected so far in m_parts. Set fills the entry or adds a member, Remove clears the picked
 * flags, and FindItem and GetItems read it. Items are held as plain pointers that m_rooms
 * resolves, both for a group key in Set and for the references in Serialize.
 */
#include "game/SpyGame/CInvItem.h"

#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/ItemKey.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>

// Needs m_shown to be set; MayTakeNew checks this before calling.
void CInvItem::Warn(const CSpyItem* item) const
{
    a_log("CInvItem::Set(). Warrning! '%s' item has group '%s' name. Attempt to add in group with name '%s'.",
          item->GetKey().ToString().c_str(), item->GetInGroupKey().ToString().c_str(),
          m_shown->GetKey().ToString().c_str());
}

// Decides whether the entry may get a new shown item: a caller that does not allow it is refused
// silently, an occupied entry is refused with a log line.
bool CInvItem::MayTakeNew(const CSpyItem* item, bool allowNew) const
{
    if (!allowNew)
        return false;
    if (m_shown) {
        Warn(item);
        return false;
    }
    return true;
}

bool CInvItem::Set(CSpyItem* item, bool allowNew)
{
    if (!item)
        return false;
    // Setting the shown item again succeeds and changes nothing but the picked flag.
    if (item == m_shown) {
        item->SetPicked(true);
        return true;
    }
    const ItemKey group = item->GetInGroupKey();
    if (!group.name.empty() && item->GetInclude()) {
        // A member of the group already shown joins whatever allowNew says, since the entry is not
        // a new one. The search below keeps a member from being listed twice.
        if (m_shown && m_shown->GetKey() == group) {
            item->SetPicked(true);
            if (std::find(m_parts.begin(), m_parts.end(), item) == m_parts.end())
                m_parts.push_back(item);
            return true;
        }
        if (!MayTakeNew(item, allowNew))
            return false;
        CSpyItem* groupItem = m_rooms ? m_rooms->GetItem(group.room, group.name) : nullptr;
        if (groupItem) {
            // The first member opens the entry on behalf of its group: the member goes into
            // m_parts, and the group item is what is shown.
            m_parts.push_back(item);
            item->SetPicked(true);
            m_shown = groupItem;
        } else {
            a_log("CInvItem::Set(). Error, item '%s' is not founded!", group.ToString().c_str());
            // Without its group item the member is shown itself and is not added to m_parts.
            m_shown = item;
        }
        m_shown->SetPicked(true);
        return true;
    }
    if (!MayTakeNew(item, allowNew))
        return false;
    m_shown = item;
    item->SetPicked(true);
    return true;
}

CSpyItem* CInvItem::FindItem(const std::string& name) const
{
    if (!m_shown)
        return nullptr;
    const ItemKey key(ItemKey::InventoryRoom, name);
    if (m_shown->GetKey() == key)
        return m_shown;
    // Only the key under the inventory room matches, so an item whose key names another room is
    // not found here.
    for (CSpyItem* part : m_parts)
        if (part && part->GetKey() == key)
            return part;
    return nullptr;
}

// True is returned only for the shown item. Taking out a part also gives false, so false does not
// mean that nothing was removed. m_shown keeps its value in either case.
bool CInvItem::Remove(CSpyItem* item)
{
    if (!item)
        return false;
    if (item == m_shown) {
        m_shown->SetPicked(false);
        for (CSpyItem* part : m_parts)
            if (part)
                part->SetPicked(false);
        return true;
    }
    auto it = std::find(m_parts.begin(), m_parts.end(), item);
    if (it != m_parts.end()) {
        item->SetPicked(false);
        m_parts.erase(it);
    }
    return false;
}

bool CInvItem::RemoveByName(const std::string& name)
{
    // A missing rooms manager is treated like an unknown item: logged, with false as the result.
    CSpyItem* item = m_rooms ? m_rooms->GetItem(ItemKey::InventoryRoom, name) : nullptr;
    if (!item) {
        a_log("CInventory::AddItem(). Error, item '%s' is not founded!", name.c_str());
        return false;
    }
    return Remove(item);
}

std::vector<CSpyItem*> CInvItem::GetItems() const
{
    // Once there are parts, they are listed in place of the shown group item, which is then not in
    // the result.
    if (m_parts.empty())
        return m_shown ? std::vector<CSpyItem*>{m_shown} : std::vector<CSpyItem*>{};
    return m_parts;
}

void CInvItem::Update(float dt)
{
    if (!m_shown)
        return;
    m_shown->UpdateObject(dt);
    for (CSpyItem* part : m_parts)
        if (part)
            part->UpdateObject(dt);
}

void CInvItem::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using namespace aSerialize;
    A_VERIFY_THROW(m_rooms != nullptr, "CInvItem::Serialize");
    // The shown item, the count and then the parts: loading and saving run through the same calls,
    // so the order here is the stored format.
    m_rooms->SerializeItemRef(unit, m_shown, false);
    uint32_t count = static_cast<uint32_t>(m_parts.size());
    SerializeValue(unit, count);
    // The sum is done in 64 bits because a count of 0xFFFFFFFF plus 1 would wrap to 0 in 32 bits
    // and pass the check.
    if (unit.mode == aSerializeUnit::MODE_LOAD) {
        // Each part is one child block after the shown item's: a count beyond
        // them is damage, found before anything is made.
        if (uint64_t{count} + 1 > unit.GetUnnamedCount())
            throw aSerializeException(EXC_NO_MORE_DATA);
        m_parts.assign(count, nullptr);
    }
    for (CSpyItem*& part : m_parts)
        m_rooms->SerializeItemRef(unit, part, false);
    // References that came back null are dropped after the loop, so the other methods start from a
    // list without gaps.
    if (unit.mode == aSerializeUnit::MODE_LOAD)
        m_parts.erase(std::remove(m_parts.begin(), m_parts.end(), nullptr), m_parts.end());
}
