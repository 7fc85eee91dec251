/*
 * Tracks a task as a list of items and a count of those left. Each Mark variant sets one flag
 * through a shared routine, which lowers the count when that flag completes the item. Reset and
 * Serialize keep the list and the count together.
 */
#include "game/SpyGame/Rooms/TaskInfo.h"

#include "game/SpyGame/Rooms/SerializeBlocks.h"
#include "umbr/kernel/aSerializeValues.h"

TaskInfo::TaskInfo(const std::string& itemName, int32_t kind_, uint8_t shown_)
    : kind(kind_), shownLoaded(shown_), shown(shown_)
{
    AddItem(itemName, kind_);
}

std::string TaskInfo::GetDisplayName() const
{
    if (!name.empty())
        return name;
    return items.empty() ? std::string() : items.front().name;
}

void TaskInfo::AddItem(const std::string& itemName, int32_t itemKind)
{
    TaskItem item;
    item.name = itemName;
    item.kind = itemKind;
    items.push_back(std::move(item));
    ++itemsLeft;
}

TaskItem* TaskInfo::FindItem(const std::string& itemName)
{
    // Searched from the back, so of two items with the same name the one added last is found.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->name == itemName)
            return &*it;
    return nullptr;
}

const TaskItem* TaskInfo::FindItem(const std::string& itemName) const
{
    return const_cast<TaskInfo*>(this)->FindItem(itemName);
}

bool TaskInfo::Mark(const std::string& itemName, uint8_t TaskItem::*flag)
{
    TaskItem* item = FindItem(itemName);
    // A finished item is refused, so marking it twice cannot lower the count twice.
    if (!item || item->IsDone())
        return false;
    item->*flag = 1;
    // The flag stays set even when the item needs something else to be done.
    if (!item->IsDone())
        return false;
    // Keeps the count from wrapping below zero.
    if (itemsLeft > 0)
        --itemsLeft;
    return true;
}

bool TaskInfo::MarkPicked(const std::string& itemName) { return Mark(itemName, &TaskItem::picked); }
bool TaskInfo::MarkClicked(const std::string& itemName) { return Mark(itemName, &TaskItem::clicked); }
bool TaskInfo::MarkUsed(const std::string& itemName) { return Mark(itemName, &TaskItem::used); }
bool TaskInfo::MarkApplied(const std::string& itemName) { return Mark(itemName, &TaskItem::applied); }

size_t TaskInfo::Reset()
{
    for (TaskItem& item : items)
        item.Reset();
    // The count is kept in 16 bits, so it matches lists of up to 65535 items.
    itemsLeft = static_cast<uint16_t>(items.size());
    shown = shownLoaded;
    return items.size();
}

void TaskInfo::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using namespace aSerialize;
    SerializeString(unit, name);
    SerializeValue(unit, itemsLeft);
    SerializeValue(unit, shown);
    saveblocks::SerializeVector(unit, items);
}

void TaskInfo::SerializeList(aSerialize::aSerializeUnit& unit, std::vector<TaskInfo>& tasks)
{
    saveblocks::SerializeVector(unit, tasks);
}
