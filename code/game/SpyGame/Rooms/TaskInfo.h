#pragma once
#include "game/SpyGame/Rooms/TaskItem.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One line of a task list: a name (or the name of its first item), the items
// it asks for and how many of them are still to do.
struct TaskInfo {
    TaskInfo() = default;
    // An unnamed task for one item.
    TaskInfo(const std::string& itemName, int32_t kind, uint8_t shown);

    std::string name;
    int32_t kind = TaskItem::Pick;
    std::vector<TaskItem> items;
    uint16_t itemsLeft = 0;
    uint8_t shownLoaded = 1; // as the data gave it
    uint8_t shown = 1;       // as the player sees it now

    bool IsDone() const { return itemsLeft == 0; }
    bool IsActive() const { return itemsLeft != 0; }
    bool IsShown() const { return shown != 0; }

    // The name, else the first item's name, else "".
    std::string GetDisplayName() const;
    bool operator==(const TaskInfo& other) const { return GetDisplayName() == other.GetDisplayName(); }

    void AddItem(const std::string& itemName, int32_t itemKind);
    // The last item of that name, or null.
    TaskItem* FindItem(const std::string& itemName);
    const TaskItem* FindItem(const std::string& itemName) const;

    // Each sets its flag on the item of that name; true only when that
    // completes the item.
    bool MarkPicked(const std::string& itemName);
    bool MarkClicked(const std::string& itemName);
    bool MarkUsed(const std::string& itemName);
    bool MarkApplied(const std::string& itemName);

    // Every item open again and the loaded shown flag back; the item count.
    size_t Reset();

    // Name, items left, current shown flag and the items. The loaded shown
    // flag and the kind are not saved.
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    // A list: its length, then each task in its own block. A load keeps the
    // unsaved fields of the tasks the list already had.
    static void SerializeList(aSerialize::aSerializeUnit& unit, std::vector<TaskInfo>& tasks);

private:
    bool Mark(const std::string& itemName, uint8_t TaskItem::*flag);
};
