#pragma once
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/ItemInfo.h"
#include "game/SpyGame/ItemInfoChange.h"
#include "game/SpyGame/RoomInfo.h"
#include "game/SpyGame/TaskInfo.h"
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
class CPersonage : public aSerialize::aSerializeEntity {
public:
    using ItemInfoMap = std::map<ItemKey, ItemInfo>;
    using RoomInfoMap = std::map<std::string, RoomInfo>;

    explicit CPersonage(std::string name = {});
    virtual ~CPersonage();
    CPersonage(const CPersonage&) = delete;
    CPersonage& operator=(const CPersonage&) = delete;

    // The personages alive now, in creation order.
    static const std::vector<CPersonage*>& GetLivePersonages();

    std::string GetName() const { return m_name; }
    void SetManager(CPersonagesManager* manager) { m_manager = manager; }
    CPersonagesManager* GetManager() const { return m_manager; }
    CInventory& GetInventory() { return m_inventory; }

    // Room name: the current room; item name: the item looked at.
    ItemKey& GetFocusedItem() { return m_focused; }
    const std::string& GetCurrentRoom() const { return m_focused.room; }

    ItemInfoMap& GetItemInfos() { return m_items; }
    RoomInfoMap& GetRoomInfos() { return m_rooms; }
    const std::string& GetInvTaskName() const { return m_invTaskName; }
    std::vector<TaskInfo>& GetInvTasks() { return m_invTasks; }

    // Lookups that create the record with defaults when it is missing.
    ItemInfo& GetItemInfo(const ItemKey& key) { return m_items[key]; }
    RoomInfo& GetRoomInfo(const std::string& room) { return m_rooms[room]; }
    // Silent lookups; null when missing.
    const ItemInfo* FindItemInfo(const ItemKey& key) const;
    const RoomInfo* FindRoomInfo(const std::string& room) const;

    // Null, with a log line, when the personage knows nothing of the room.
    const RoomInfo* GetRoomInfoConst(const std::string& room) const;
    int32_t GetRoomEnterCount(const std::string& room) const;
    int32_t GetItemUseCount(const ItemKey& key) const;
    int32_t GetItemClickCount(const ItemKey& key) const;
    std::vector<TaskInfo>& GetCurRoomTasks();
    std::string GetBackItemName(const std::string& room);
    // The room's hidden-object flag; false for an unknown room.
    bool IsISpyRoom(const std::string& room) const;

    bool IsRoomTasksDone(const std::string& room) const;
    bool IsRoomShownTasksDone(const std::string& room) const;
    bool IsRoomISpyDone(const std::string& room) const;
    bool IsTaskItemDone(const ItemKey& key) const;
    // What is left to find in the room: its pool and its open hidden-object
    // tasks, or the find-all count when the room has no pool.
    void CountRoomTasks(const std::string& room, int32_t& counter) const;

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
    void GenItemsListToFind(const std::string& room, RoomInfo& info);

    // Focused item, investigation tasks, inventory, item and room information.
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    // Reads folder + name + ".ai" for the room; false when there is no such
    // file (or no name).
    bool LoadRoomAiData(const std::string& folder, const std::string& room, bool createRoomInfo);
    void ParseTaskList(const std::string& value, std::vector<TaskInfo>& tasks, int32_t kind, bool investigationForm);
    void ParseKey_ChangeItemInfo(const std::string& value, std::vector<ItemInfoChange>& scripts);
    void ChangeState(const std::string& value, std::vector<ItemInfo::StateChange>& states);

    // Not built yet: logs once and answers false.
    virtual bool IsUseNone(const std::string& key);

private:
    void ReadRoomKey(RoomInfo& info, const std::string& room, const std::string& key, const std::string& value);
    void ReadItemSection(const aOptionsFile& file, ItemInfo& record, const std::string& room);

    std::string m_name;
    CPersonagesManager* m_manager = nullptr;
    ItemKey m_focused;
    ItemInfoMap m_items;
    CInventory m_inventory;
    std::string m_invTaskName;
    std::vector<TaskInfo> m_invTasks;
    RoomInfoMap m_rooms;
    bool m_useLogged = false;
    bool m_generateLogged = false;
};
