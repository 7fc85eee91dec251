/*
 * Builds the playable personages from the settings, has them read their AI files, and keeps the
 * hidden-object pools from which their room tasks are drawn. CreatePersonages has to run first,
 * since the loading loops, Reset and Serialize walk the list it fills. The AI load then fixes the
 * NPC names that a new game starts with, and Reset turns the loaded data into a playable state by
 * rebuilding pools, resetting personages and choosing the active ones. Personages are owned
 * through shared pointers, while the current one is a plain pointer found again by name.
 */
#include "game/SpyGame/CPersonagesManager.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "umbr/kernel/aException.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/aStringList.h"

#include <algorithm>

namespace {

bool Listed(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Items a room hands out as hidden objects.
bool IsPoolItem(const CSpyItem& item) { return item.IsISpyItem() && !item.IsQuestItem(); }

} // namespace

CPersonagesManager::CPersonagesManager() : aSerializeEntity("<PersonagesManager>", 0) {}

CPersonagesManager::~CPersonagesManager() = default;

// ---- creation and AI data -------------------------------------------------

bool CPersonagesManager::CreatePersonages(const aOptionsFile& settings, CInventoryPanel* dialogs,
                                          CRoomsManager* rooms)
{
    // Stored before any pool is built, because BuildISpyPool and RebuildISpyPools find their rooms
    // through this pointer and build nothing while it is null.
    m_rooms = rooms;
    settings.GetSectionList(m_names, "Personages", "PersonagesList");
    for (const std::string& name : m_names) {
        auto personage = std::make_shared<CPersonage>(name);
        personage->SetManager(this);
        personage->GetInventory().Init(name, dialogs, rooms);
        m_personages.push_back(std::move(personage));
    }
    // These names only become the active list in Reset; until then SelectPersonage accepts none of
    // them unless AddActivePersonage added them.
    settings.GetSectionList(m_startNames, "Personages", "StartPersonages");
    // A data error: logged as the assertion, and the investigation is not made.
    const std::vector<std::shared_ptr<CPersonage>>& personages = m_personages;
    const Names& startPersonages = m_startNames;
    if (!A_VERIFY(!personages.empty(), "CPersonagesManager::CreatePersonages"))
        return false;
    return A_VERIFY(!startPersonages.empty(), "CPersonagesManager::CreatePersonages");
}

void CPersonagesManager::LoadAiForAllPersonages(const std::string& folder, const std::string& room)
{
    for (const auto& personage : m_personages)
        personage->LoadRoomAiData(folder, room, true);
}

// For each personage the room files are read before the investigation's own file. A room "Hall" is
// read from folder + "Hall/", with its room record created on demand; the investigation file is
// read from the folder itself and passes false, so its name is not to become a room.
void CPersonagesManager::LoadPersonagesAi(const std::string& folder, const std::string& investigationName)
{
    Names rooms;
    aStringList list(folder + "_rooms.list");
    for (list.First(); !list.IsEnd(); list.Next())
        rooms.push_back(list.GetCurrent());
    for (const auto& personage : m_personages) {
        for (const std::string& room : rooms)
            personage->LoadRoomAiData(folder + room + "/", room, true);
        personage->LoadRoomAiData(folder, investigationName, false);
    }
    // Taken after all the files are read: names known by now survive Reset, while names added
    // later are dropped by it.
    m_knownSnapshot = m_known;
}

// GetRoomInfo creates a missing record, so after this call each personage has one for the room,
// even if it knew nothing of it before.
void CPersonagesManager::SetFindAllItemsCount(const std::string& room, int32_t count)
{
    for (const auto& personage : m_personages)
        personage->GetRoomInfo(room).findAllItemsCount = count;
}

// ---- personages -----------------------------------------------------------

CPersonage* CPersonagesManager::GetPersonage(const std::string& name) const
{
    for (const auto& personage : m_personages)
        if (personage->GetName() == name)
            return personage.get();
    return nullptr;
}

std::vector<CPersonageInterface*> CPersonagesManager::ListPersonages() const
{
    std::vector<CPersonageInterface*> list;
    for (const auto& personage : m_personages)
        list.push_back(personage.get());
    return list;
}

// A name that is not active leaves the current personage unchanged. An active name without a
// matching personage sets it to null, which is why the layout update is guarded.
void CPersonagesManager::SelectPersonage(const std::string& name)
{
    if (!Listed(m_active, name))
        return;
    m_current = GetPersonage(name);
    if (m_current)
        m_current->GetInventory().UpdateLayout();
}

// True means the name is active afterwards, whether it was added now or earlier; false means it is
// not in the settings' list. The second lookup keeps the active list free of duplicates.
bool CPersonagesManager::AddActivePersonage(const std::string& name)
{
    if (!Listed(m_names, name))
        return false;
    if (!Listed(m_active, name))
        m_active.push_back(name);
    return true;
}

// Changes only the list: the current personage stays selected until SelectPersonage, Reset, Clear
// or a load replaces it.
bool CPersonagesManager::RemoveActivePersonage(const std::string& name)
{
    auto it = std::find(m_active.begin(), m_active.end(), name);
    if (it == m_active.end())
        return false;
    m_active.erase(it);
    return true;
}

bool CPersonagesManager::IsNpcKnown(const std::string& name) const { return Listed(m_known, name); }

void CPersonagesManager::AddKnownNpc(const std::string& name) { m_known.push_back(name); }

// ---- hidden-object pools --------------------------------------------------

CPersonagesManager::ISpyPool* CPersonagesManager::GetISpyPool(const std::string& room)
{
    auto it = m_pools.find(room);
    return it == m_pools.end() ? nullptr : &it->second;
}

// A pool can outlive its tasks, so the presence of an entry is not enough: one class with a task
// left must be found.
bool CPersonagesManager::HasISpyPoolTasks(const std::string& room) const
{
    auto it = m_pools.find(room);
    if (it != m_pools.end())
        for (const auto& [level, tasks] : it->second)
            if (!tasks.empty())
                return true;
    return false;
}

// Replaces the room's pool with one task per item group and one per ungrouped item. A room that
// cannot be found leaves an existing pool as it was.
void CPersonagesManager::BuildISpyPool(const std::string& room)
{
    CRoomBase* found = m_rooms ? m_rooms->GetRoom(room) : nullptr;
    if (!found)
        return;
    CSpyItemManager& items = *found->GetItemManager();
    ISpyPool& pool = m_pools[room];
    pool.clear();

    for (const auto& [group, members] : items.GetISpyGroups()) {
        if (members.empty())
            continue;
        TaskInfo task;
        task.name = members.front()->GetISpyGroup();
        task.kind = TaskItem::Pick;
        uint32_t levels = 0;
        // Members that are not pool items add neither a target nor a level, so a group made up
        // only of those yields no task.
        for (const CSpyItem* item : members) {
            if (!IsPoolItem(*item))
                continue;
            task.AddItem(item->GetName(), TaskItem::Pick);
            levels += item->GetDiffLevel();
        }
        if (task.items.empty())
            continue;
        // The mean level, rounded half up.
        const auto level = static_cast<int32_t>(static_cast<double>(levels) / task.items.size() + 0.5);
        // Levels 1 and 2 give 3 / 2 + 0.5 = 2.0, so class 2; levels 1, 1 and 2 give about 1.83,
        // which the cast cuts to class 1.
        pool[level].push_back(std::move(task));
    }
    for (const CSpyItem* item : items.GetItems())
        if (IsPoolItem(*item) && item->GetISpyGroup().empty())
            pool[item->GetDiffLevel()].emplace_back(item->GetName(), TaskItem::Pick, 1);

    // Indexing created the entry before any item was looked at; removing it keeps GetISpyPool's
    // null answer for rooms without hidden objects.
    if (pool.empty())
        m_pools.erase(room);
}

// With all set, each pool is made anew. Otherwise a pool that still holds tasks is kept as drawn,
// unless its room asks for a full reset each time; missing and exhausted pools are refilled.
void CPersonagesManager::RebuildISpyPools(bool all)
{
    if (all) {
        m_pools.clear();
    } else {
        for (auto it = m_pools.begin(); it != m_pools.end();) {
            const bool exists = m_rooms && m_rooms->HasRoom(it->first);
            // erase returns the next iterator, so the loop advances only in the other branch.
            if (exists && m_rooms->GetRoom(it->first)->IsEveryFullReset())
                it = m_pools.erase(it);
            else
                ++it;
        }
    }
    if (!m_rooms)
        return;
    for (const auto& [name, room] : m_rooms->GetRooms()) {
        const ISpyPool* pool = GetISpyPool(name);
        const bool empty = !pool || std::all_of(pool->begin(), pool->end(),
                                                [](const auto& level) { return level.second.empty(); });
        if (all || empty)
            BuildISpyPool(name);
    }
}

// ---- life cycle -----------------------------------------------------------

void CPersonagesManager::Reset(bool keepPools)
{
    // Must come before the personages are reset, because they draw their new room tasks from these
    // pools.
    RebuildISpyPools(!keepPools);
    for (const auto& personage : m_personages)
        personage->Reset(true);
    m_active = m_startNames;
    m_current = m_active.empty() ? nullptr : GetPersonage(m_active.front());
    m_known = m_knownSnapshot;
}

void CPersonagesManager::Clear()
{
    m_personages.clear();
    m_names.clear();
    m_startNames.clear();
    m_active.clear();
    // Pointed at one of the personages released above, so it may not outlive them.
    m_current = nullptr;
}

// Saving and loading must visit the same fields in the same order. No count of personages is
// written, so a load needs the list already created, with the same personages in the same order.
void CPersonagesManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using namespace aSerialize;
    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;
    SerializeStringVector(unit, m_active);

    // Each room takes at least its name's and its class count's size words,
    // each class its number and its task count.
    constexpr uint64_t MinRoomBytes = 4, MinClassBytes = 6;
    uint32_t rooms = static_cast<uint32_t>(m_pools.size());
    unit.SerializeSize(rooms);
    if (loading) {
        // Checks the stored count before the loop relies on it: 3 rooms need at least 12 bytes.
        // The 64-bit product matters, as 1073741824 rooms times 4 would wrap to 0 in 32 bits.
        unit.RequireBytes(uint64_t{rooms} * MinRoomBytes);
        m_pools.clear();
        for (uint32_t i = 0; i < rooms; ++i) {
            std::string room;
            SerializeString(unit, room);
            ISpyPool& pool = m_pools[room];
            uint32_t classes = 0;
            unit.SerializeSize(classes);
            unit.RequireBytes(uint64_t{classes} * MinClassBytes);
            for (uint32_t c = 0; c < classes; ++c) {
                int32_t level = 0;
                SerializeValue(unit, level);
                TaskInfo::SerializeList(unit, pool[level]);
            }
        }
    } else {
        for (auto& [room, pool] : m_pools) {
            // Map keys are const while the serializer takes a reference it could write to, so the
            // name, and the level below, go through copies.
            std::string name = room;
            SerializeString(unit, name);
            uint32_t classes = static_cast<uint32_t>(pool.size());
            unit.SerializeSize(classes);
            for (auto& [level, tasks] : pool) {
                int32_t number = level;
                SerializeValue(unit, number);
                TaskInfo::SerializeList(unit, tasks);
            }
        }
    }

    for (const auto& personage : m_personages)
        SerializeEntity(unit, *personage);
    SerializeStringVector(unit, m_known);

    // The pointer is stored as a name and looked up again on load; a name that no personage has
    // gives null.
    std::string current = m_current ? m_current->GetName() : std::string();
    SerializeString(unit, current);
    if (loading)
        m_current = GetPersonage(current);
}
