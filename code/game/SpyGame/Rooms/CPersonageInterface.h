#pragma once
#include "game/SpyGame/items/objects/ItemKey.h"

#include <cstdint>
#include <string>
#include <vector>

class CInventoryInterface;
struct ItemInfo;
struct RoomInfo;
struct TaskInfo;

// What the room's play and the events' conditions ask of a personage: its
// inventory, the room and item it looks at, what it knows of items and rooms,
// its tasks, what it says, and the actions the room reports. The personage
// builds on the rooms, so they reach it through this.
class CPersonageInterface {
public:
    virtual ~CPersonageInterface() = default;

    virtual std::string GetName() const = 0;
    virtual CInventoryInterface& GetInventory() = 0;

    // Room name: the current room; item name: the item looked at.
    virtual ItemKey& GetFocusedItem() = 0;
    virtual const std::string& GetCurrentRoom() const = 0;
    virtual std::vector<TaskInfo>& GetInvTasks() = 0;

    // Silent lookups; null when missing.
    virtual const ItemInfo* FindItemInfo(const ItemKey& key) const = 0;
    virtual const RoomInfo* FindRoomInfo(const std::string& room) const = 0;

    virtual int32_t GetRoomEnterCount(const std::string& room) const = 0;
    virtual int32_t GetItemUseCount(const ItemKey& key) const = 0;
    virtual int32_t GetItemClickCount(const ItemKey& key) const = 0;
    virtual std::vector<TaskInfo>& GetCurRoomTasks() = 0;
    virtual std::string GetBackItemName(const std::string& room) = 0;
    // The room's hidden-object flag; false for an unknown room.
    virtual bool IsISpyRoom(const std::string& room) const = 0;

    virtual bool IsRoomTasksDone(const std::string& room) const = 0;
    virtual bool IsRoomShownTasksDone(const std::string& room) const = 0;
    virtual bool IsRoomISpyDone(const std::string& room) const = 0;
    virtual bool IsTaskItemDone(const ItemKey& key) const = 0;
    // What is left to find in the room.
    virtual void CountRoomTasks(const std::string& room, int32_t& counter) const = 0;

    virtual void EnterToRoom(const std::string& room) = 0;
    // True when the personage knows the item now looked at.
    virtual bool SetFocusedItem(const std::string& name) = 0;
    virtual std::string GetEnterRoomText() const = 0;

    // What the personage knows about an item.
    virtual bool IsUseOneself(const ItemKey& key) const = 0;
    virtual bool IsUseNone(const ItemKey& key) const = 0;
    virtual bool IsItemUseful(const ItemKey& key) const = 0;
    virtual bool CanUseItemTo(const std::string& itemName, const ItemKey& target) const = 0;
    virtual ItemKey GetCursorBigItem(const ItemKey& key) const = 0;
    virtual bool IsHideCursorInRoom(const ItemKey& key) const = 0;

    // What the personage says: text ids.
    virtual std::string GetSayAtBadClickUseItem(const ItemKey& key) = 0;
    virtual std::string GetThinkAboutFocusedItem() = 0;
    virtual std::string GetClickUseText(const ItemKey& key) const = 0;
    virtual std::string GetFocusedClickUseText() const = 0;
    virtual std::string GetBadUseText(const ItemKey& key) const = 0;
    virtual std::string GetSuccessApplyText(const std::string& itemName) const = 0;

    // Actions the room reports on the focused item.
    virtual void OnClickAtFocusedItem(const ItemKey& key) = 0;
    virtual void OnApplyItemToFocusedItem(const std::string& itemName) = 0;
    virtual void OnPickFocusedItem() = 0;

    // Draws hidden-object tasks from the room's pool.
    virtual void GenISpyTaskInRoom(const std::string& room, int32_t count, bool refill, bool removeDone,
                                   bool append) = 0;
};
