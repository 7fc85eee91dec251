#pragma once
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>
#include <vector>

class CRoomsManager;
class CSpyItem;

// One inventory slot: a single item, or a group item (the inventory room's item
// standing for the whole group) over the members collected so far.
class CInvItem {
public:
    explicit CInvItem(CRoomsManager* rooms = nullptr) : m_rooms(rooms) {}
    virtual ~CInvItem() = default;
    CInvItem(const CInvItem&) = default;
    CInvItem& operator=(const CInvItem&) = default;

    // Takes the item when it is this slot's item or a member of its group;
    // allowNew lets an empty slot take any item.
    bool Set(CSpyItem* item, bool allowNew);
    // The shown item or a part whose key is {"Inventory", name}.
    CSpyItem* FindItem(const std::string& name) const;
    // True when the item was the shown item: everything is unpicked and the
    // slot is to be dropped. A part is unpicked and taken out (false).
    bool Remove(CSpyItem* item);
    bool RemoveByName(const std::string& name);
    // The shown item of a single slot, else the parts.
    std::vector<CSpyItem*> GetItems() const;
    void Update(float dt);
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    CSpyItem* GetShown() const { return m_shown; }
    const std::vector<CSpyItem*>& GetParts() const { return m_parts; }
    bool IsGroup() const { return !m_parts.empty(); }

private:
    void Warn(const CSpyItem* item) const;
    // Only an empty slot takes a new item, and only when allowed; a slot
    // showing another item warns.
    bool MayTakeNew(const CSpyItem* item, bool allowNew) const;

    CRoomsManager* m_rooms = nullptr;
    CSpyItem* m_shown = nullptr;
    std::vector<CSpyItem*> m_parts;
};
