#pragma once
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/ItemInfo.h"
#include "game/SpyGame/ItemInfoChange.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/RoomInfo.h"
#include "game/SpyGame/Rooms/TaskInfo.h"
#include "game/SpyGame/items/objects/ItemKey.h"
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CPersonagesManager;
class aOptionsFile;

// A playable character of the investigation: what it knows about items and
// rooms, its investigation tasks, its inventory and the item and room it is
// looking at. Its AI files fill the records (LoadRoomAiData). Every live
// personage is listed in a process-wide registry, in creation order.
class CPersonage : public aSerialize::aSerializeEntity, public CPersonageInterface {
public:
    using ItemInfoMap = std::map<ItemKey, ItemInfo>;
    using RoomInfoMap = std::map<std::string, RoomInfo>;

    explicit CPersonage(std::string name = {});
    virtual ~CPersonage();
    CPersonage(const CPersonage&) = delete;
    CPersonage& operator=(const CPersonage&) = delete;

    // The personages alive now, in creation order.
    static const std::vector<CPersonage*>& GetLivePersonages();

    std::string GetName() const override { return m_name; }
    void SetManager(CPersonagesManager* manager) { m_manager = manager; }
    CPersonagesManager* GetManager() const { return m_manager; }
    CInventory& GetInventory() override { return m_inventory; }

    // Room name: the current room; item name: the item looked at.
    ItemKey& GetFocusedItem() override { return m_focused; }
    const std::string& GetCurrentRoom() const override { return m_focused.room; }

    ItemInfoMap& GetItemInfos() { return m_items; }
    RoomInfoMap& GetRoomInfos() { return m_rooms; }
    const std::string& GetInvTaskName() const { return m_invTaskName; }
    std::vector<TaskInfo>& GetInvTasks() override { return m_invTasks; }

    // Lookups that create the record with defaults when it is missing.
    ItemInfo& GetItemInfo(const ItemKey& key) { return m_items[key]; }
    RoomInfo& GetRoomInfo(const std::string& room) { return m_rooms[room]; }
    // Silent lookups; null when missing.
    const ItemInfo* FindItemInfo(const ItemKey& key) const override;
    const RoomInfo* FindRoomInfo(const std::string& room) const override;

    // Null, with a log line, when the personage knows nothing of the room.
    const RoomInfo* GetRoomInfoConst(const std::string& room) const;
    int32_t GetRoomEnterCount(const std::string& room) const override;
    int32_t GetItemUseCount(const ItemKey& key) const override;
    int32_t GetItemClickCount(const ItemKey& key) const override;
    std::vector<TaskInfo>& GetCurRoomTasks() override;
    std::string GetBackItemName(const std::string& room) override;
    // The room's hidden-object flag; false for an unknown room.
    bool IsISpyRoom(const std::string& room) const override;

    bool IsRoomTasksDone(const std::string& room) const override;
    bool IsRoomShownTasksDone(const std::string& room) const override;
    bool IsRoomISpyDone(const std::string& room) const override;
    bool IsTaskItemDone(const ItemKey& key) const override;
    // What is left to find in the room: its pool and its open hidden-object
    // tasks, or the find-all count when the room has no pool.
    void CountRoomTasks(const std::string& room, int32_t& counter) const override;

    // Information changes of item scripts and events; a missing record is
    // created, an unknown type changes nothing.
    void ChangeItemInfo(const ItemKey& key, const std::string& type, const std::string& value);
    void ChangeRoomInfo(const std::string& room, const std::string& type, const std::string& value);
    // Item "ROOM": the room's information; a '?' in the item name matches any
    // one character of the target room's items.
    void ApplyInfoChange(const ItemKey& target, const std::string& type, const std::string& value);
    void SetRoomHintState(const std::string& room, uint8_t state);

    // The last investigation task of that display name is done.
    bool FinishInvTask(const std::string& name);

    // New game: tasks, item and room information back to their loaded state,
    // the room tasks drawn anew when regenerate is set, the inventory emptied.
    void Reset(bool regenerate);

    // Where the personage is and what it looks at.
    void EnterToRoom(const std::string& room) override;
    // True when the personage knows the item now looked at.
    bool SetFocusedItem(const std::string& name) override;
    // FirstEnter on the first entry (when set), else EnterToRoom.
    std::string GetEnterRoomText() const override;

    // What the personage knows about an item.
    bool IsUseOneself(const ItemKey& key) const override;
    bool IsUseNone(const ItemKey& key) const override;
    bool IsItemUseful(const ItemKey& key) const override;
    // The first information of that item name (any room) decides.
    bool CanUseItemTo(const std::string& itemName, const ItemKey& target) const override;
    ItemKey GetCursorBigItem(const ItemKey& key) const override;
    bool IsHideCursorInRoom(const ItemKey& key) const override;

    // What the personage says: text ids. Thinking about an item counts a click.
    std::string GetThinkAboutItem(const ItemKey& key);
    std::string GetSayAtBadClickUseItem(const ItemKey& key) override;
    std::string GetThinkAboutFocusedItem() override;
    std::string GetClickUseText(const ItemKey& key) const override;
    std::string GetFocusedClickUseText() const override;
    std::string GetBadUseText(const ItemKey& key) const override;
    std::string GetSuccessApplyText(const std::string& itemName) const override;

    // Actions the room reports on the focused item.
    void OnClickAtFocusedItem(const ItemKey& key) override;
    void OnApplyItemToFocusedItem(const std::string& itemName) override;
    void OnPickFocusedItem() override;

    // Task bookkeeping: the item name is matched against task items, the
    // room name chooses the room (none: investigation tasks only).
    void MarkItemPicked(const ItemKey& key);
    void MarkItemClicked(const ItemKey& key);
    void MarkItemUsed(const ItemKey& key);
    void MarkItemApplied(const ItemKey& key);
    void ChangeVisibleInvTask(const std::string& name, bool shown, bool moveToEnd);
    void ChangeVisibleRoomTask(const std::string& room, const std::string& name, bool shown, bool moveToEnd);

    // Runs an item script on this personage, a named one or "ALL".
    void ApplyItemScripts(const std::vector<ItemInfoChange>& scripts);

    // The room's task lists from its loaded tasks and a draw of hidden objects.
    void GenItemsListToFind(const std::string& room, RoomInfo& info);
    // Draws count hidden-object tasks from the room's pool; refill rebuilds an
    // exhausted pool once; append puts one replacement before the first
    // finished task instead of adding them all.
    void GenISpyTaskInRoom(const std::string& room, int32_t count, bool refill, bool removeDone,
                           bool append) override;

    // Focused item, investigation tasks, inventory, item and room information.
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    // Reads folder + name + ".ai" for the room; false when there is no such
    // file (or no name).
    bool LoadRoomAiData(const std::string& folder, const std::string& room, bool createRoomInfo);
    void ParseTaskList(const std::string& value, std::vector<TaskInfo>& tasks, int32_t kind, bool investigationForm);
    void ParseKey_ChangeItemInfo(const std::string& value, std::vector<ItemInfoChange>& scripts);
    void ChangeState(const std::string& value, std::vector<ItemInfo::StateChange>& states);

    // The text form of a key ("room:name"); the game panel asks it so.
    virtual bool IsUseNone(const std::string& keyText);

private:
    void ReadRoomKey(RoomInfo& info, const std::string& room, const std::string& key, const std::string& value);
    // The loaded fields of the record from the current section.
    void ReadItemSection(const aOptionsFile& file, ItemInfo& record);
    // The first item information in map order with that item name, any room.
    ItemInfoMap::iterator FindFirstByName(const std::string& itemName);
    ItemInfoMap::const_iterator FindFirstByName(const std::string& itemName) const;
    bool UsesFirst(const ItemKey& key, const char* target) const;
    std::string CountedText(const ItemKey& key, const char* operation, std::string ItemInfo::*text);
    RoomInfo* LoggedRoomInfo(const std::string& room);
    // The investigation tasks, then the room's own task list (the room looked up with its message).
    void MarkInvAndRoomTasks(const ItemKey& key, bool (TaskInfo::*mark)(const std::string&));

    std::string m_name;
    CPersonagesManager* m_manager = nullptr;
    ItemKey m_focused;
    ItemInfoMap m_items;
    CInventory m_inventory;
    std::string m_invTaskName;
    std::vector<TaskInfo> m_invTasks;
    RoomInfoMap m_rooms;
};
