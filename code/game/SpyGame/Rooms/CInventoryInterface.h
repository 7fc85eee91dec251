#pragma once
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <string>
#include <vector>

class CSpyItem;

// What the rooms and the events ask of a personage's inventory: its items by
// name, putting them in and taking them out, and the item on the cursor given
// back. The inventory builds on the rooms, so they reach it through this.
class CInventoryInterface {
public:
    virtual ~CInventoryInterface() = default;

    virtual void AddItem(CSpyItem* item) = 0;
    // The inventory room's item named by the key text, added; or null.
    virtual CSpyItem* PutItem(const std::string& text) = 0;
    virtual CSpyItem* DelItem(const std::string& name) = 0;
    // The group slot holding that item gives way to its parts.
    virtual void BreakItem(const std::string& name) = 0;
    virtual bool HasItem(const std::string& name) const = 0;
    // The index of the slot holding that item, or -1.
    virtual int32_t SlotOf(const std::string&) const { return -1; }
    // Added, its new slot moved to that index (or the end, when shorter).
    virtual void AddItemAt(CSpyItem* item, int32_t) { AddItem(item); }
    virtual CSpyItem* FindItem(const std::string& name) const = 0;
    virtual std::vector<CSpyItem*> GetItems() const = 0;
    // The item taken from a slot goes back to it, or leaves it when used up.
    virtual void ReleaseCursorItem(bool usedUp) = 0;
    // The centre of the slot the next item takes, the strip scrolled to show it.
    virtual aVec2 GetNextSlotPos() = 0;
    virtual void ShowScrollArrows(bool show) = 0;
};
