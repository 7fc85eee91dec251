/*
 * Holds what a personage knows about rooms and items, the tasks it has to do, and its inventory.
 * LoadRoomAiData parses a text file into these records, and Reset can build the rooms' task lists
 * from them. EnterToRoom and SetFocusedItem set m_focused; the click, apply and pick handlers then
 * mark tasks, raise counters and run the item's change scripts. A script can alter the records of
 * other living personages, found through a registry that the constructor and destructor keep.
 * Tasks to find are drawn from a pool for each room, reached through the personages manager, and
 * drawing one takes it out of that pool.
 */
#include "game/SpyGame/CPersonage.h"

#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/SerializeBlocks.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/shell/Profile.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"
#include "umbr/util/aRandom.h"

#include <algorithm>
#include <utility>

namespace {

// Plain pointers without ownership, in order of construction. The list is a local static, so it
// exists as soon as the first personage registers, even one built before main.
std::vector<CPersonage*>& Registry()
{
    static std::vector<CPersonage*> live;
    return live;
}

// A decimal integer as strtol reads it, kept to 32 bits.
int32_t ToInt(const std::string& text)
{
    // Text without a number gives 0. The magnitude is cut to 2^31 before it becomes signed, so the
    // negation cannot overflow: "3000000000" ends as 2147483647 and "-3000000000" as -2147483648.
    const aIntegerScan scan = a_scanInteger(text, 10);
    if (scan.used == 0)
        return 0;
    const int64_t magnitude = static_cast<int64_t>(std::min<uint64_t>(scan.magnitude, uint64_t{1} << 31));
    const int64_t value = scan.negative ? -magnitude : magnitude;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The item name matches the pattern at every position that is not '?'.
bool MatchesPattern(const std::string& pattern, const std::string& name)
{
    // A '?' stands for exactly one character, so the lengths must agree: "lamp_?" matches "lamp_1"
    // but not "lamp_10".
    if (pattern.size() != name.size())
        return false;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != name[i])
            return false;
    return true;
}

// The text from `from` up to the next ':' (or the end); `from` moves past it.
std::string TakeField(const std::string& entry, size_t& from)
{
    // After the last field `from` equals the entry's size, which substr still accepts, so a
    // further call gives an empty text and does not throw.
    const size_t colon = entry.find(':', from);
    std::string field = entry.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    from = colon == std::string::npos ? entry.size() : colon + 1;
    return field;
}

// When the entry holds `mark` at or after `from`: the text after it up to the
// next ':', and `from` moves past that ':'.
bool TakeMarked(const std::string& entry, char mark, size_t& from, std::string& field)
{
    // Without the mark both `from` and `field` stay as they were, so an optional part can be tried
    // and skipped. Text between `from` and the mark is passed over.
    const size_t at = entry.find(mark, from);
    if (at == std::string::npos)
        return false;
    from = at + 1;
    field = TakeField(entry, from);
    return true;
}

// Items of one name[n] task: more than a 16-bit items-left count can hold is
// not a task.
constexpr uint32_t MaxTaskItems = 0xFFFF;

} // namespace

CPersonage::CPersonage(std::string name)
    : aSerializeEntity("<Personage:" + name + ">", 0), m_name(std::move(name)), m_inventory(*this)
{
    // From here on the scripts of other personages can reach this one by name.
    Registry().push_back(this);
}

CPersonage::~CPersonage()
{
    auto& live = Registry();
    // Must happen before the object is gone, since ApplyItemScripts calls through these pointers.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<CPersonage*>& CPersonage::GetLivePersonages() { return Registry(); }

const ItemInfo* CPersonage::FindItemInfo(const ItemKey& key) const
{
    auto it = m_items.find(key);
    return it == m_items.end() ? nullptr : &it->second;
}

const RoomInfo* CPersonage::FindRoomInfo(const std::string& room) const
{
    auto it = m_rooms.find(room);
    return it == m_rooms.end() ? nullptr : &it->second;
}

const RoomInfo* CPersonage::GetRoomInfoConst(const std::string& room) const
{
    // The lookup for callers that expect the room to be known: a miss is logged. FindRoomInfo is
    // the silent one, for places where a missing room is normal.
    const RoomInfo* info = FindRoomInfo(room);
    if (!info)
        a_log("%s(): Error, personage '%s', info for room '%s' not exist!", "CPersonage::GetRoomInfoConst",
              m_name.c_str(), room.c_str());
    return info;
}

int32_t CPersonage::GetRoomEnterCount(const std::string& room) const
{
    const RoomInfo* info = GetRoomInfoConst(room);
    return info ? info->enterCount : 0;
}

int32_t CPersonage::GetItemUseCount(const ItemKey& key) const
{
    const ItemInfo* info = FindItemInfo(key);
    return info ? info->useCount : 0;
}

int32_t CPersonage::GetItemClickCount(const ItemKey& key) const
{
    const ItemInfo* info = FindItemInfo(key);
    return info ? info->clickCount : 0;
}

std::vector<TaskInfo>& CPersonage::GetCurRoomTasks() { return GetRoomInfo(m_focused.room).roomTasks; }

std::string CPersonage::GetBackItemName(const std::string& room) { return GetRoomInfo(room).backItem.name; }

bool CPersonage::IsISpyRoom(const std::string& room) const
{
    const RoomInfo* info = FindRoomInfo(room);
    return info && info->iSpyRoom;
}

bool CPersonage::IsRoomTasksDone(const std::string& room) const
{
    // Asks the drawn tasks in iSpyTasks, not the list shown for the room. An unknown room counts
    // as done, after a log line.
    const RoomInfo* info = GetRoomInfoConst(room);
    if (!info)
        return true;
    return std::none_of(info->iSpyTasks.begin(), info->iSpyTasks.end(),
                        [](const TaskInfo& task) { return task.IsActive(); });
}

bool CPersonage::IsRoomShownTasksDone(const std::string& room) const
{
    // Works on roomTasks and lets hidden tasks pass, so an active task that is not shown does not
    // hold the room back.
    const RoomInfo* info = GetRoomInfoConst(room);
    if (!info)
        return true;
    return std::none_of(info->roomTasks.begin(), info->roomTasks.end(),
                        [](const TaskInfo& task) { return task.IsActive() && task.IsShown(); });
}

bool CPersonage::IsRoomISpyDone(const std::string& room) const
{
    // A room is finished here only when its pool has nothing left to draw in any class and the
    // tasks already handed out are done too. A pool with empty classes counts as used up.
    if (FindRoomInfo(room) && m_manager) {
        if (const auto* pool = m_manager->GetISpyPool(room))
            for (const auto& [level, tasks] : *pool)
                if (!tasks.empty())
                    return false;
    }
    return IsRoomTasksDone(room);
}

bool CPersonage::IsTaskItemDone(const ItemKey& key) const
{
    const RoomInfo* info = FindRoomInfo(key.room);
    if (!info)
        return false;
    // The first task that contains the item decides, even if a later one contains it as well.
    for (const TaskInfo& task : info->iSpyTasks)
        if (const TaskItem* item = task.FindItem(key.name))
            return item->IsDone();
    return false;
}

void CPersonage::CountRoomTasks(const std::string& room, int32_t& counter) const
{
    counter = 0;
    const RoomInfo* info = FindRoomInfo(room);
    const auto* pool = m_manager ? m_manager->GetISpyPool(room) : nullptr;
    // Without a pool the stored findAllItemsCount is the answer, or 0 when the room has no record.
    if (!pool) {
        if (info)
            counter += info->findAllItemsCount;
        return;
    }
    for (const auto& [level, tasks] : *pool)
        counter += static_cast<int32_t>(tasks.size());
    if (!info)
        return;
    // The pool no longer holds the tasks handed out, so these are added and the finished ones
    // among them taken off again. With 5 in the pool, 3 handed out and 1 of the first 3 room tasks
    // done the counter is 5 + 3 - 1 = 7. The limit `seen` keeps the range inside roomTasks when
    // that list is the shorter one.
    const size_t handedOut = info->iSpyTasks.size();
    const size_t seen = std::min(handedOut, info->roomTasks.size());
    const auto done = std::count_if(info->roomTasks.begin(), info->roomTasks.begin() + static_cast<ptrdiff_t>(seen),
                                    [](const TaskInfo& task) { return task.IsDone(); });
    counter += static_cast<int32_t>(handedOut) - static_cast<int32_t>(done);
}

void CPersonage::ChangeItemInfo(const ItemKey& key, const std::string& type, const std::string& value)
{
    // Changes the fields in use and leaves the loaded ones, which ReadItemSection fills,
    // untouched. A type not listed here is ignored without a message.
    ItemInfo& info = GetItemInfo(key);
    if (type == "About")
        info.about = value;
    else if (type == "ClickUse")
        info.clickUse = value;
    else if (type == "BadUse")
        info.badUse = value;
    else if (type == "SuccessApply")
        info.successApply = value;
    else if (type == "UseTo") {
        // The new target replaces the whole list, so one change cannot add a second target; an
        // empty value leaves the item with no target.
        info.useTo.clear();
        if (!value.empty())
            info.useTo.emplace_back(value);
    }
}

void CPersonage::ChangeRoomInfo(const std::string& room, const std::string& type, const std::string& value)
{
    // The room's counterpart of ChangeItemInfo, with the same silence for an unknown type.
    // ISpyRoom takes a number, and text without one switches it off.
    RoomInfo& info = GetRoomInfo(room);
    if (type == "FirstEnter")
        info.firstEnter = value;
    else if (type == "EnterToRoom")
        info.enterToRoom = value;
    else if (type == "RoomTask")
        info.roomTask = value;
    else if (type == "ISpyRoom")
        info.iSpyRoom = ToInt(value) != 0;
    else if (type == "LeftHintId")
        info.leftHintId = value;
    else if (type == "BackItem")
        info.backItem.Parse(value);
}

void CPersonage::ApplyInfoChange(const ItemKey& target, const std::string& type, const std::string& value)
{
    // The name "ROOM" is reserved: it sends the change to the room's record, so an item of that
    // name cannot be reached by a script.
    if (target.name == "ROOM") {
        ChangeRoomInfo(target.room, type, value);
        return;
    }
    if (target.name.find('?') == std::string::npos) {
        ChangeItemInfo(target, type, value);
        return;
    }
    // The keys are collected first and changed afterwards, so m_items is not altered while it is
    // walked. A pattern reaches just the items already recorded for that room; with no match
    // nothing happens.
    std::vector<ItemKey> matches;
    for (const auto& [key, info] : m_items)
        if (key.room == target.room && MatchesPattern(target.name, key.name))
            matches.push_back(key);
    for (const ItemKey& key : matches)
        ChangeItemInfo(key, type, value);
}

void CPersonage::SetRoomHintState(const std::string& room, uint8_t state) { GetRoomInfo(room).hintState = state; }

bool CPersonage::FinishInvTask(const std::string& name)
{
    // Searches from the newest task back and ends the first match, so of two tasks with the same
    // name the later one is finished.
    for (auto it = m_invTasks.rbegin(); it != m_invTasks.rend(); ++it) {
        if (it->GetDisplayName() == name) {
            it->itemsLeft = 0;
            return true;
        }
    }
    return false;
}

void CPersonage::Reset(bool regenerate)
{
    for (TaskInfo& task : m_invTasks)
        task.Reset();
    // The lists are generated before the item and room records are reset below. In find-all mode
    // they are left alone, because there MarkItemPicked replaces finished tasks one at a time.
    if (regenerate && !g_profile.findAllMode)
        for (auto& [room, info] : m_rooms)
            GenItemsListToFind(room, info);
    for (auto& [key, info] : m_items)
        info.Reset();
    for (auto& [room, info] : m_rooms)
        info.Reset();
    m_inventory.Clear();
}

// ---- where the personage is ----------------------------------------------

void CPersonage::EnterToRoom(const std::string& room)
{
    if (room.empty()) {
        a_log("%s(). Error enter to empty room!", "CPersonage::EnterToRoom");
        return;
    }
    // Sets the room half of m_focused; the item half keeps its value until SetFocusedItem. The
    // room is fixed before the count goes up, so GetEnterRoomText sees 1 on the first visit.
    m_focused.room = room;
    ++GetRoomInfo(room).enterCount;
}

bool CPersonage::SetFocusedItem(const std::string& name)
{
    // The name is kept even when the result is false, so an item without a record can still be in
    // focus. Its room is the one from the last EnterToRoom.
    m_focused.name = name;
    return FindItemInfo(m_focused) != nullptr;
}

std::string CPersonage::GetEnterRoomText() const
{
    const RoomInfo* info = GetRoomInfoConst(m_focused.room);
    if (!info)
        return {};
    // Relies on EnterToRoom having counted this visit already. On the first visit an empty
    // firstEnter falls back to the ordinary text.
    if (info->enterCount == 1 && !info->firstEnter.empty())
        return info->firstEnter;
    return info->enterToRoom;
}

// ---- what the personage knows about items --------------------------------

CPersonage::ItemInfoMap::iterator CPersonage::FindFirstByName(const std::string& itemName)
{
    // Goes by the name alone and takes the first hit in the map's order, so the room is not
    // considered when two rooms hold items of the same name. The search is linear.
    return std::find_if(m_items.begin(), m_items.end(),
                        [&](const auto& entry) { return entry.first.name == itemName; });
}

CPersonage::ItemInfoMap::const_iterator CPersonage::FindFirstByName(const std::string& itemName) const
{
    return std::find_if(m_items.begin(), m_items.end(),
                        [&](const auto& entry) { return entry.first.name == itemName; });
}

bool CPersonage::UsesFirst(const ItemKey& key, const char* target) const
{
    // Looks at the first target alone, as the special words are meant to stand by themselves;
    // ReadItemSection logs a list that mixes them with others.
    const ItemInfo* info = FindItemInfo(key);
    return info && !info->useTo.empty() && info->useTo.front().name == target;
}

bool CPersonage::IsUseOneself(const ItemKey& key) const { return UsesFirst(key, ItemInfo::Oneself); }

bool CPersonage::IsUseNone(const ItemKey& key) const { return UsesFirst(key, ItemInfo::None); }

bool CPersonage::IsUseNone(const std::string& keyText) { return IsUseNone(ItemKey(keyText)); }

bool CPersonage::IsItemUseful(const ItemKey& key) const
{
    // An item used on itself is ruled out first, since its target would otherwise count in the
    // next test. Being part of one of the room's drawn tasks is enough when there is no target.
    if (IsUseOneself(key))
        return false;
    if (const ItemInfo* info = FindItemInfo(key); info && !info->useTo.empty())
        return true;
    const RoomInfo* room = FindRoomInfo(key.room);
    return room && std::any_of(room->iSpyTasks.begin(), room->iSpyTasks.end(),
                               [&](const TaskInfo& task) { return task.FindItem(key.name) != nullptr; });
}

bool CPersonage::CanUseItemTo(const std::string& itemName, const ItemKey& target) const
{
    // The applied item is found by name in whatever room it is recorded, while the target must
    // equal an entry of its list as a whole key.
    const auto it = FindFirstByName(itemName);
    if (it == m_items.end())
        return false;
    const auto& targets = it->second.useTo;
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

ItemKey CPersonage::GetCursorBigItem(const ItemKey& key) const
{
    const ItemInfo* info = FindItemInfo(key);
    return info ? info->cursorBigItem : ItemKey();
}

bool CPersonage::IsHideCursorInRoom(const ItemKey& key) const
{
    const ItemInfo* info = FindItemInfo(key);
    return info && info->hideCursorInRoom;
}

// ---- what the personage says ----------------------------------------------

std::string CPersonage::CountedText(const ItemKey& key, const char* operation, std::string ItemInfo::*text)
{
    // Shared by the think and bad-use texts; the member pointer selects which one is returned.
    // Asking for a text counts as a click: it marks tasks and raises clickCount, so it should be
    // called once per player action.
    if (key.room.empty() || key.name.empty()) {
        a_log("%s(). Room or item parameter is empty!", operation);
        return {};
    }
    MarkItemClicked(key);
    ItemInfo& info = GetItemInfo(key);
    ++info.clickCount;
    return info.*text;
}

std::string CPersonage::GetThinkAboutItem(const ItemKey& key)
{
    return CountedText(key, "CPersonage::GetThinkAboutItem", &ItemInfo::about);
}

std::string CPersonage::GetSayAtBadClickUseItem(const ItemKey& key)
{
    return CountedText(key, "CPersonage::GetSayAtBadClickUseItem", &ItemInfo::badUse);
}

std::string CPersonage::GetThinkAboutFocusedItem() { return GetThinkAboutItem(ItemKey(m_focused)); }

std::string CPersonage::GetClickUseText(const ItemKey& key) const
{
    // Reads the text without counting a click or marking a task, unlike the texts that go through
    // CountedText.
    const ItemInfo* info = FindItemInfo(key);
    return info ? info->clickUse : std::string();
}

std::string CPersonage::GetFocusedClickUseText() const { return GetClickUseText(m_focused); }

std::string CPersonage::GetBadUseText(const ItemKey& key) const
{
    const ItemInfo* info = FindItemInfo(key);
    return info ? info->badUse : std::string();
}

std::string CPersonage::GetSuccessApplyText(const std::string& itemName) const
{
    const auto it = FindFirstByName(itemName);
    return it == m_items.end() ? std::string() : it->second.successApply;
}

// ---- actions on the focused item -----------------------------------------

void CPersonage::OnClickAtFocusedItem(const ItemKey& key)
{
    // Clicking uses just those items whose first target is ItemInfo::Oneself. Others leave
    // counters, tasks and scripts untouched.
    if (!IsUseOneself(key)) {
        a_log("CPersonage::OnClickAtFocusedItem(). [%s] Not specified use item '%s'", m_name.c_str(),
              key.ToString().c_str());
        return;
    }
    ItemInfo& info = GetItemInfo(key);
    ++info.useCount;
    ++info.clickCount;
    MarkItemUsed(key);
    MarkItemClicked(key);
    // Comes last, so the counters and tasks reflect this use before the script changes the
    // records. Passing the record's own list is fine because ApplyItemScripts walks a copy.
    ApplyItemScripts(info.changeInfoAtUse);
}

void CPersonage::OnApplyItemToFocusedItem(const std::string& itemName)
{
    // The item in hand is known by name alone, and without a record the whole action is dropped:
    // the focused item is not marked either.
    const auto applied = FindFirstByName(itemName);
    if (applied == m_items.end()) {
        a_log("CPersonage::OnApplyItemToFocusedItem(). [%s] Not specified use item '%s' to '%s'", m_name.c_str(),
              itemName.c_str(), m_focused.name.c_str());
        return;
    }
    const ItemKey focused = m_focused;
    MarkItemUsed(focused);
    MarkItemClicked(focused);
    // An inventory item's information is kept under the investigation's name,
    // which has no room information: only the investigation's tasks are its.
    const ItemKey& appliedKey = applied->first;
    // An empty room makes MarkInvAndRoomTasks stop after the investigation's tasks, which also
    // avoids the log line for an unknown room.
    MarkItemApplied(FindRoomInfo(appliedKey.room) ? appliedKey : ItemKey(std::string(), appliedKey.name));
    ApplyItemScripts(applied->second.changeInfoAtUse);
    // The focused item gets a click and a use, the applied one just a click. Both are counted
    // after the script has run.
    ItemInfo& target = GetItemInfo(focused);
    ++target.clickCount;
    ++target.useCount;
    ++applied->second.clickCount;
}

void CPersonage::OnPickFocusedItem()
{
    const ItemKey focused = m_focused;
    // Tasks are marked before the script runs. In find-all mode this step can already draw a new
    // task for the room.
    MarkItemPicked(focused);
    ApplyItemScripts(GetItemInfo(focused).changeInfoAtPick);
}

// ---- task bookkeeping -----------------------------------------------------

namespace {

using MarkFn = bool (TaskInfo::*)(const std::string&);

// From the last task to the first until one mark completes an item; that task, or null.
TaskInfo* MarkLast(std::vector<TaskInfo>& tasks, MarkFn mark, const std::string& item)
{
    // Stopping at the first success means one action completes an item in one task of the list,
    // even when several tasks ask for the same item.
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it)
        if (((*it).*mark)(item))
            return &*it;
    return nullptr;
}

} // namespace

RoomInfo* CPersonage::LoggedRoomInfo(const std::string& room)
{
    // The check comes before the index operator, which would otherwise create an empty record for
    // an unknown room.
    return GetRoomInfoConst(room) ? &m_rooms[room] : nullptr;
}

void CPersonage::MarkItemPicked(const ItemKey& key)
{
    MarkLast(m_invTasks, &TaskInfo::MarkPicked, key.name);
    if (key.room.empty())
        return;
    RoomInfo* info = LoggedRoomInfo(key.room);
    if (!info)
        return;
    // roomTasks and iSpyTasks hold separate copies of the drawn tasks, so both have to be marked
    // or they would disagree on what is done.
    MarkLast(info->roomTasks, &TaskInfo::MarkPicked, key.name);
    const TaskInfo* marked = MarkLast(info->iSpyTasks, &TaskInfo::MarkPicked, key.name);
    // When this pick finishes a drawn task in find-all mode, one new task takes its place. The
    // pool is not refilled for it, so the supply runs out in the end.
    if (marked && marked->IsDone() && g_profile.findAllMode)
        GenISpyTaskInRoom(key.room, 1, false, true, true);
}

void CPersonage::MarkItemClicked(const ItemKey& key)
{
    MarkLast(m_invTasks, &TaskInfo::MarkClicked, key.name);
    if (key.room.empty())
        return;
    // A plain lookup, so a click on an item of an unknown room passes without the log line that a
    // pick there would cause.
    auto it = m_rooms.find(key.room);
    if (it == m_rooms.end())
        return;
    MarkLast(it->second.iSpyTasks, &TaskInfo::MarkClicked, key.name);
    MarkLast(it->second.roomTasks, &TaskInfo::MarkClicked, key.name);
}

void CPersonage::MarkInvAndRoomTasks(const ItemKey& key, bool (TaskInfo::*mark)(const std::string&))
{
    // Serves use and apply. Unlike a pick or a click these leave iSpyTasks alone.
    MarkLast(m_invTasks, mark, key.name);
    if (key.room.empty())
        return;
    if (RoomInfo* info = LoggedRoomInfo(key.room))
        MarkLast(info->roomTasks, mark, key.name);
}

void CPersonage::MarkItemUsed(const ItemKey& key) { MarkInvAndRoomTasks(key, &TaskInfo::MarkUsed); }

void CPersonage::MarkItemApplied(const ItemKey& key) { MarkInvAndRoomTasks(key, &TaskInfo::MarkApplied); }

namespace {

// Shows or hides the task; a task shown and moved goes to the end of the list.
void ChangeVisible(std::vector<TaskInfo>& tasks, size_t index, bool shown, bool moveToEnd)
{
    // The move to the end applies just to a task being shown. It is moved out before the erase,
    // because erasing shifts the later elements down over its place.
    tasks[index].shown = shown ? 1 : 0;
    if (!shown || !moveToEnd)
        return;
    TaskInfo moved = std::move(tasks[index]);
    tasks.erase(tasks.begin() + static_cast<ptrdiff_t>(index));
    tasks.push_back(std::move(moved));
}

} // namespace

void CPersonage::ChangeVisibleInvTask(const std::string& name, bool shown, bool moveToEnd)
{
    // Changes each task of that name. Going backwards keeps the walk right although tasks may
    // move: a move shifts only the elements behind i, which have been visited. A X B X becomes A B
    // X X.
    for (size_t i = m_invTasks.size(); i-- > 0;)
        if (m_invTasks[i].GetDisplayName() == name)
            ChangeVisible(m_invTasks, i, shown, moveToEnd);
}

void CPersonage::ChangeVisibleRoomTask(const std::string& room, const std::string& name, bool shown, bool moveToEnd)
{
    RoomInfo* info = LoggedRoomInfo(room);
    if (!info)
        return;
    auto& tasks = info->roomTasks;
    // Unlike the investigation's list, this stops after the last task of that name.
    for (size_t i = tasks.size(); i-- > 0;) {
        if (tasks[i].GetDisplayName() == name) {
            ChangeVisible(tasks, i, shown, moveToEnd);
            return;
        }
    }
}

// ---- item scripts ---------------------------------------------------------

void CPersonage::ApplyItemScripts(const std::vector<ItemInfoChange>& scripts)
{
    // The script may belong to a record this run changes: walk a copy.
    const std::vector<ItemInfoChange> steps = scripts;
    for (const ItemInfoChange& step : steps) {
        // Blank parts of the target mean the item or room in this personage's focus, also when the
        // change goes to another personage.
        ItemKey target = step.target;
        if (target.name.empty())
            target.name = m_focused.name;
        if (target.room.empty())
            target.room = m_focused.room;
        if (step.personage.empty()) {
            ApplyInfoChange(target, step.type, step.value);
            continue;
        }
        bool found = false;
        // A change may not add or drop personages: the registry stays as it is.
        const std::vector<CPersonage*> live = GetLivePersonages();
        // "ALL" includes this personage, as it is in the registry too. Several personages with the
        // same name all receive the change.
        for (CPersonage* personage : live) {
            if (step.personage == "ALL" || personage->m_name == step.personage) {
                personage->ApplyInfoChange(target, step.type, step.value);
                found = true;
            }
        }
        // Reached only for a named receiver, since "ALL" matches at least the personage running
        // the script.
        if (!found)
            a_log("CPersonage::ApplyItemScripts(). [%s] Not found dest item '%s' for personage '%s'", m_name.c_str(),
                  step.target.name.c_str(), step.personage.c_str());
    }
}

// ---- task generation ------------------------------------------------------

namespace {

// The class each draw picks, by rand() mod (ISpyDiffLevel + 1).
constexpr int32_t DifficultyTable[] = {0, 1, 1, 2, 2, 2};
// ChooseClass and TakeEqual look at classes 0 to this one, so a higher class in the table above or
// in a pool would be out of their reach.
constexpr int32_t HighestClass = 2;

// Swaps element k with element r mod (k + 1), r from a_rand widened by 15
// bits at a time until it covers k + 1.
template <typename T>
void Shuffle(std::vector<T>& values)
{
    // Each element trades places with one at or before its own index. For k = 2 and r = 7 the
    // partner is 7 % 3 = 1. Lists of zero or one element pass through unchanged.
    for (size_t k = 1; k < values.size(); ++k) {
        uint64_t r = static_cast<uint64_t>(a_rand());
        for (uint64_t range = uint64_t{A_RAND_MAX} + 1; range < k + 1; range <<= 15)
            r = (r << 15) | static_cast<uint64_t>(a_rand());
        std::swap(values[k], values[r % (k + 1)]);
    }
}

bool HasTasks(const CPersonagesManager::ISpyPool& pool, int32_t level)
{
    // A class that is present but used up counts as missing, which lets callers draw from a class
    // that passes this test without checking its size.
    auto it = pool.find(level);
    return it != pool.end() && !it->second.empty();
}

// The class c, else the first of c - 1 .. 0, then c + 1 .. 2, that has a task; -1 when none has.
int32_t ChooseClass(const CPersonagesManager::ISpyPool& pool, int32_t level)
{
    // Falls back to lower classes before higher ones. If just class 2 has tasks and 1 is wanted,
    // the order is 1, 0, 2 and the result is 2.
    for (int32_t c = level; c >= 0; --c)
        if (HasTasks(pool, c))
            return c;
    for (int32_t c = level + 1; c <= HighestClass; ++c)
        if (HasTasks(pool, c))
            return c;
    return -1;
}

// Takes one task of the same display name out of the first of classes 0..2 that holds one.
void TakeEqual(CPersonagesManager::ISpyPool& pool, const TaskInfo& task)
{
    // Used after a refill to remove what has been handed out already. One entry goes per call, so
    // further tasks with the same name stay available.
    for (int32_t c = 0; c <= HighestClass; ++c) {
        auto level = pool.find(c);
        if (level == pool.end())
            continue;
        auto& tasks = level->second;
        auto it = std::find(tasks.begin(), tasks.end(), task);
        if (it != tasks.end()) {
            tasks.erase(it);
            return;
        }
    }
}

// Before the first finished task still shown: hides it and puts the replacement there.
void ReplaceFirstDone(std::vector<TaskInfo>& tasks, const std::vector<TaskInfo>& drawn)
{
    auto it = std::find_if(tasks.begin(), tasks.end(),
                           [](const TaskInfo& task) { return task.IsDone() && task.IsShown(); });
    if (it == tasks.end())
        return;
    // Hidden before the insert, which may move the elements and leave `it` invalid. A done, B with
    // replacement C becomes C, A hidden, B, and the next call passes over A. With nothing drawn
    // the finished task is still hidden.
    it->shown = 0;
    if (!drawn.empty())
        tasks.insert(it, drawn.front());
}

} // namespace

void CPersonage::GenItemsListToFind(const std::string& room, RoomInfo& info)
{
    // Starts from the tasks read from the file, so earlier progress and earlier draws are dropped.
    // If the room cannot be found the list stays in this unresolved form.
    info.roomTasks = info.loadedRoomTasks;
    CRoomsManager* rooms = m_manager ? m_manager->GetRoomsManager() : nullptr;
    CRoomBase* found = rooms ? rooms->GetRoom(room) : nullptr;
    if (!found)
        return;
    const CSpyItemManager& items = *found->GetItemManager();
    for (TaskInfo& task : info.roomTasks) {
        // Tasks written as name[n] already have their items and are left alone. A bare name is
        // tried as an item first and then as an ISpy group; a single item clears the task's name,
        // a group keeps it.
        if (!task.name.empty() && task.items.empty()) {
            if (items.HasItem(task.name)) {
                task.AddItem(task.name, task.kind);
                task.name.clear();
            } else if (const auto* group = items.FindISpyGroup(task.name)) {
                for (const CSpyItem* member : *group)
                    task.AddItem(member->GetName(), task.kind);
            } else {
                a_log("CPersonage::GenItemsListToFind(). Room '%s', task '%s' - not found required item or ISpy "
                      "group!",
                      room.c_str(), task.name.c_str());
            }
        }
        if (!task.name.empty() && task.items.empty()) {
            if (const auto* group = items.FindISpyGroup(task.name)) {
                for (const CSpyItem* member : *group)
                    if (member->IsQuestItem() || member->IsCursorItem())
                        task.AddItem(member->GetName(), task.kind);
            } else {
                a_log("CPersonage::GenItemsListToFind(). Not found ISpy group '%s' in room '%s'!", task.name.c_str(),
                      room.c_str());
            }
        }
    }
    // Emptied first because the call below appends to this list. The drawn tasks also land behind
    // the file's own tasks in roomTasks, and the shuffle then mixes both kinds.
    info.iSpyTasks.clear();
    GenISpyTaskInRoom(room, info.iSpyItemsCount, true, true, false);
    if (info.shuffleTasks)
        Shuffle(info.roomTasks);
}

void CPersonage::GenISpyTaskInRoom(const std::string& room, int32_t count, bool refill, bool removeDone, bool append)
{
    // Draws count tasks from the room's pool. With append false they go to the end of both lists;
    // with append true they replace the first finished task that is still shown, and just the
    // first drawn one is used, so a count of 1 fits that form.
    RoomInfo* info = LoggedRoomInfo(room);
    if (!info)
        return;
    if (!append && removeDone && !info->roomTasks.empty()) {
        std::erase_if(info->roomTasks, [](const TaskInfo& task) { return task.IsDone(); });
        std::erase_if(info->iSpyTasks, [](const TaskInfo& task) { return task.IsDone(); });
    }
    // In find-all mode a full list is generated once per load: LoadRoomAiData sets findAllGenerate
    // when it reads the ROOM section, and this clears it. Replacements come with append true and
    // skip the test.
    if (g_profile.findAllMode && !append) {
        if (!info->findAllGenerate)
            return;
        info->findAllGenerate = 0;
    }

    CPersonagesManager::ISpyPool* pool = m_manager ? m_manager->GetISpyPool(room) : nullptr;
    // In find-all mode a missing pool is built on demand. In the other mode it stays null and the
    // loop below draws nothing.
    if (!pool && m_manager && g_profile.findAllMode) {
        m_manager->BuildISpyPool(room);
        pool = m_manager->GetISpyPool(room);
    }
    // The level sets how much of DifficultyTable a draw may reach. Level 0 gives class 0, level 2
    // chooses among 0, 1, 1 and level 5 among the whole table. The clamp also protects the index
    // from a level outside the range, so MaxISpyDiffLevel may not exceed the table's last index,
    // 5.
    const int32_t spread = std::clamp(info->iSpyDiffLevel, 0, RoomInfo::MaxISpyDiffLevel);
    std::vector<TaskInfo> drawn;
    bool refilled = false;
    // The index rises only when a task has been drawn, so the round that refills the pool does not
    // use up one of the count.
    for (int32_t i = 0; pool && i < count;) {
        const int32_t level = ChooseClass(*pool, DifficultyTable[a_rand() % (spread + 1)]);
        if (level < 0) {
            if (!refill)
                break;
            // One refill per call, or the loop would not end in a room with too few tasks. Asked
            // for 5 from a room with 3, it draws 3, refills, takes those 3 out again, finds
            // nothing and stops with 3.
            if (refilled) {
                a_log("%s(). Room: %s. Warning, scarce ISpy items!", "CPersonage::GenISpyTaskInRoom", room.c_str());
                break;
            }
            m_manager->BuildISpyPool(room);
            // Fetched again because the rebuild may have replaced the pool or left the room
            // without one.
            pool = m_manager->GetISpyPool(room);
            refilled = true;
            if (!pool) {
                a_log("%s(). Room: %s. Warning, scarce ISpy items!", "CPersonage::GenISpyTaskInRoom", room.c_str());
                break;
            }
            // The rebuilt pool holds the handed-out tasks again. Those in the room's list and
            // those drawn in this call are taken out, so they are not drawn twice.
            for (const TaskInfo& task : info->iSpyTasks)
                TakeEqual(*pool, task);
            for (const TaskInfo& task : drawn)
                TakeEqual(*pool, task);
            continue;
        }
        auto& tasks = (*pool)[level];
        // The size cannot be 0 here, since ChooseClass returns just classes that hold a task.
        const size_t pick = static_cast<size_t>(a_rand()) % tasks.size();
        drawn.push_back(tasks[pick]);
        // The copy is reset, not the pool's entry, which is erased next so that it cannot be drawn
        // again before a refill.
        drawn.back().Reset();
        tasks.erase(tasks.begin() + static_cast<ptrdiff_t>(pick));
        ++i;
    }
    Shuffle(drawn);

    if (!append) {
        // Both lists receive their own copies in the same order, and from then on each is marked
        // separately.
        for (const TaskInfo& task : drawn)
            info->iSpyTasks.push_back(task);
        for (const TaskInfo& task : drawn)
            info->roomTasks.push_back(task);
    } else if (removeDone && !info->roomTasks.empty()) {
        // Each list looks for its own first finished task, so the replacement may sit at different
        // places in the two.
        ReplaceFirstDone(info->roomTasks, drawn);
        ReplaceFirstDone(info->iSpyTasks, drawn);
    }
}

void CPersonage::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using namespace aSerialize;
    // Both directions follow the same order of blocks, which is the save format. Loading writes
    // into the maps as they are: entries with the same key are overwritten, others stay.
    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;
    SerializeChild(unit, m_focused);
    saveblocks::Block(unit, "", [this](aSerializeUnit& block, uint8_t) { TaskInfo::SerializeList(block, m_invTasks); });
    SerializeEntity(unit, m_inventory);

    // Each item entry takes two blocks, each room entry one.
    uint32_t count = static_cast<uint32_t>(m_items.size());
    unit.SerializeSize(count);
    if (loading) {
        // Checked before any entry is made, so a damaged count cannot fill the map. Three items
        // need 6 blocks; the product is 64-bit because doubling a large 32-bit count could wrap to
        // a small number.
        if (uint64_t{count} * 2 > unit.GetUnnamedCount())
            throw aSerializeException(EXC_NO_MORE_CHILDREN);
        for (uint32_t i = 0; i < count; ++i) {
            ItemKey key;
            SerializeChild(unit, key);
            SerializeChild(unit, m_items[key]);
        }
    } else {
        for (auto& [key, info] : m_items) {
            // Map keys are constant, while SerializeChild takes an object it could also load into,
            // hence the copy.
            ItemKey copy = key;
            SerializeChild(unit, copy);
            SerializeChild(unit, info);
        }
    }

    count = static_cast<uint32_t>(m_rooms.size());
    unit.SerializeSize(count);
    if (loading) {
        // The room's name is written as a string, not as a block of its own, so here the count is
        // compared without doubling.
        if (count > unit.GetUnnamedCount())
            throw aSerializeException(EXC_NO_MORE_CHILDREN);
        for (uint32_t i = 0; i < count; ++i) {
            std::string room;
            SerializeString(unit, room);
            SerializeChild(unit, m_rooms[room]);
        }
    } else {
        for (auto& [room, info] : m_rooms) {
            std::string copy = room;
            SerializeString(unit, copy);
            SerializeChild(unit, info);
        }
    }
}

bool CPersonage::LoadRoomAiData(const std::string& folder, const std::string& room, bool createRoomInfo)
{
    if (m_name.empty())
        return false;
    // The folder is joined without a separator and must bring its own. A missing file is a normal
    // case and gives false without a log line.
    const std::string path = folder + m_name + ".ai";
    if (!file_exists(path))
        return false;
    aOptionsFile file(path);
    // One record is reused for all item sections. That works because ReadItemSection sets or
    // clears each field it fills, so nothing carries over from the section before.
    ItemInfo record;
    for (file.FirstSection(); !file.IsSectionsEnd(); file.NextSection()) {
        const std::string section = file.GetSectionName();
        // Two section names are reserved; another name is taken as an item of this room. The
        // investigation's tasks are appended to what m_invTasks already holds, so files of several
        // rooms can add to it.
        if (section == "INVESTIGATION") {
            for (file.FirstKey(); !file.IsKeysEnd(); file.NextKey()) {
                const std::string key = file.GetKeyName();
                const std::string value = file.GetKeyValue();
                if (key == "InvTask")
                    m_invTaskName = value;
                else if (key == "MustPickItems")
                    ParseTaskList(value, m_invTasks, TaskItem::Pick, true);
                else if (key == "MustClickItems")
                    ParseTaskList(value, m_invTasks, TaskItem::Click, true);
                else if (key == "MustUseItems")
                    ParseTaskList(value, m_invTasks, TaskItem::Use, true);
                else if (key == "MustApplyItems")
                    ParseTaskList(value, m_invTasks, TaskItem::Apply, true);
            }
        } else if (section == "ROOM") {
            RoomInfo& info = GetRoomInfo(room);
            info.findAllGenerate = 1;
            for (file.FirstKey(); !file.IsKeysEnd(); file.NextKey())
                ReadRoomKey(info, room, file.GetKeyName(), file.GetKeyValue());
        } else {
            ReadItemSection(file, record);
            // Replaces the whole record, counters included, when the item was known before.
            m_items[ItemKey(room, section)] = record;
        }
    }
    // Called for its effect alone: the room has a record afterwards even when the file has no ROOM
    // section.
    if (createRoomInfo)
        GetRoomInfo(room);
    return true;
}

// Texts go to the loaded fields, not to those in use. The four task keys append to one common
// list, so tasks keep the order of the file across kinds. ISpyDiffLevel is limited before the
// cast, because a large unsigned value could otherwise turn negative. Unknown keys are ignored.
void CPersonage::ReadRoomKey(RoomInfo& info, const std::string& room, const std::string& key, const std::string& value)
{
    if (key == "FirstEnter")
        info.firstEnterLoaded = value;
    else if (key == "EnterToRoom")
        info.enterToRoomLoaded = value;
    else if (key == "RoomTask")
        info.roomTaskLoaded = value;
    else if (key == "MustPickItems")
        ParseTaskList(value, info.loadedRoomTasks, TaskItem::Pick, false);
    else if (key == "MustClickItems")
        ParseTaskList(value, info.loadedRoomTasks, TaskItem::Click, false);
    else if (key == "MustUseItems")
        ParseTaskList(value, info.loadedRoomTasks, TaskItem::Use, false);
    else if (key == "MustApplyItems")
        ParseTaskList(value, info.loadedRoomTasks, TaskItem::Apply, false);
    else if (key == "ISpyItemsCount")
        info.iSpyItemsCount = static_cast<int32_t>(a_toUInt(value));
    else if (key == "ISpyDiffLevel")
        info.iSpyDiffLevel = static_cast<int32_t>(
            std::min<uint32_t>(a_toUInt(value), static_cast<uint32_t>(RoomInfo::MaxISpyDiffLevel)));
    else if (key == "ShuffleTasks")
        info.shuffleTasks = ToInt(value) != 0;
    else if (key == "LeftHintId")
        info.leftHintId = value;
    else if (key == "ISpyRoom")
        info.iSpyRoom = ToInt(value) != 0;
    else if (key == "BackItem") {
        // A back item written without a room belongs to the room being read. Only an entry with a
        // name switches noBackItem off.
        info.backItem.Parse(value);
        if (info.backItem.room.empty())
            info.backItem.room = room;
        if (!info.backItem.name.empty())
            info.noBackItem = false;
    }
}

// Missing keys give empty texts, empty lists, an empty key or 0, so the record is complete after
// the call whatever it held before.
void CPersonage::ReadItemSection(const aOptionsFile& file, ItemInfo& record)
{
    record.aboutLoaded = file.GetValueDef("About", "");
    record.clickUseLoaded = file.GetValueDef("ClickUse", "");
    record.successApplyLoaded = file.GetValueDef("SuccessApply", "");
    record.badUseLoaded = file.GetValueDef("BadUse", "");

    record.useToLoaded.clear();
    if (file.HasKey("UseTo")) {
        const std::string raw = file.GetValue("UseTo");
        std::vector<std::string> entries;
        aOptionsFile::SplitToList(entries, raw);
        bool alone = false;
        for (const std::string& entry : entries) {
            record.useToLoaded.emplace_back(entry);
            const std::string& target = record.useToLoaded.back().name;
            // Remembers whether one of the special words occurs anywhere in the list. Together
            // with other entries it is reported, but the list is kept as read.
            alone = alone || target == ItemInfo::Oneself || target == ItemInfo::None;
        }
        if (alone && entries.size() > 1)
            a_log("CPersonage::LoadRoomAiData(). Error in expression: %s", raw.c_str());
    }

    // Cleared first because the two parsers below append to the list they are given, and the
    // record may still hold the scripts of the previous section.
    record.changeInfoAtUse.clear();
    record.changeInfoAtPick.clear();
    record.changeStateAtUse.clear();
    if (file.HasKey("ChangeItemInfoAtUse"))
        ParseKey_ChangeItemInfo(file.GetValue("ChangeItemInfoAtUse"), record.changeInfoAtUse);
    if (file.HasKey("ChangeItemInfoAtPick"))
        ParseKey_ChangeItemInfo(file.GetValue("ChangeItemInfoAtPick"), record.changeInfoAtPick);
    if (file.HasKey("ChangeStateAtUse"))
        ChangeState(file.GetValue("ChangeStateAtUse"), record.changeStateAtUse);

    record.cursorBigItem = file.HasKey("CursorBigItem") ? ItemKey(file.GetValue("CursorBigItem")) : ItemKey();
    record.hideCursorInRoom = file.GetIntDef("HideCursorInRoom", 0) != 0;
    record.addScoreOnPick = file.GetIntDef("AddScoreOnPick", 0);
    record.addScoreOnApplyItem = file.GetIntDef("AddScoreOnApplyItem", 0);
}

// Turns a list such as "*coin[3], lamp" into tasks and appends them. Here the first becomes a
// hidden task "coin" with the items coin_1, coin_2 and coin_3, the second a shown task "lamp".
void CPersonage::ParseTaskList(const std::string& value, std::vector<TaskInfo>& tasks, int32_t kind,
                               bool investigationForm)
{
    std::vector<std::string> entries;
    aOptionsFile::SplitToList(entries, value);
    for (std::string entry : entries) {
        uint8_t shown = 1;
        // The star is removed before the bracket is searched, so it does not become part of the
        // task's name or its items' names.
        if (!entry.empty() && entry.front() == '*') {
            shown = 0;
            entry.erase(0, 1);
        }
        const size_t open = entry.rfind('[');
        if (!entry.empty() && entry.back() == ']' && open != std::string::npos) {
            // The length leaves out the name and both brackets: "coin[3]" has 7 characters with
            // '[' at 4, so 7 - 4 - 2 = 1 digit is taken from position 5.
            const std::string digits = entry.substr(open + 1, entry.size() - open - 2);
            const aIntegerScan scan = a_scanInteger(digits, 10);
            const bool number = scan.used > 0 && !scan.negative;
            // An entry with a bad count, such as "coin[0]", "coin[-2]" or "coin[70000]", is
            // skipped without a message and the rest of the list goes on.
            if (!number || scan.magnitude == 0 || scan.magnitude > MaxTaskItems)
                continue;
            TaskInfo task;
            task.name = entry.substr(0, open);
            task.kind = kind;
            task.shownLoaded = task.shown = shown;
            for (uint64_t i = 1; i <= scan.magnitude; ++i)
                task.AddItem(task.name + "_" + std::to_string(i), kind);
            tasks.push_back(std::move(task));
        } else if (investigationForm) {
            // The investigation has no room in which to look a name up, so the task is built
            // complete from the entry.
            tasks.emplace_back(entry, kind, shown);
        } else {
            // A room task keeps just its name and no items for now; GenItemsListToFind fills them
            // in once the room's items can be asked.
            TaskInfo task;
            task.name = entry;
            task.kind = kind;
            task.shownLoaded = task.shown = shown;
            tasks.push_back(std::move(task));
        }
    }
}

// Reads entries of the form "@personage:#room:$item:type:value". From "@ALL:#hall:$lamp:About:CLS"
// come the personage ALL, the room hall, the item lamp, the type About and an empty value.
void CPersonage::ParseKey_ChangeItemInfo(const std::string& value, std::vector<ItemInfoChange>& scripts)
{
    std::vector<std::string> entries;
    aOptionsFile::SplitToList(entries, value);
    for (const std::string& entry : entries) {
        ItemInfoChange change;
        size_t at = 0;
        // The three marked parts are optional but must come in this order, because each search
        // starts where the last one ended. A part left out stays empty, and ApplyItemScripts later
        // reads that as this personage or the focus.
        TakeMarked(entry, '@', at, change.personage);
        TakeMarked(entry, '#', at, change.target.room);
        TakeMarked(entry, '$', at, change.target.name);
        // Without a type the entry is logged and still stored. Its empty type matches nothing in
        // ChangeItemInfo or ChangeRoomInfo, so running it changes no field.
        if (entry.find(':', at) == std::string::npos)
            a_log("CPersonage::ParseKey_ChangeItemInfo(). [%s] Not found type in script '%s'", m_name.c_str(),
                  entry.c_str());
        else
            change.type = TakeField(entry, at);
        // Takes the whole rest, so a value may contain ':' itself: "About:a:b" gives the value
        // "a:b".
        change.value = entry.substr(at);
        // CLS is the written form of an empty value, used to clear a text or a target list.
        if (change.value == "CLS")
            change.value.clear();
        scripts.push_back(std::move(change));
    }
}

// The shorter relative of ParseKey_ChangeItemInfo: an optional "@object", then type and value.
// "@door:State:open" gives the object door, the type State and the value open. It appends, so the
// caller clears the list beforehand.
void CPersonage::ChangeState(const std::string& value, std::vector<ItemInfo::StateChange>& states)
{
    std::vector<std::string> entries;
    aOptionsFile::SplitToList(entries, value);
    for (const std::string& entry : entries) {
        ItemInfo::StateChange change;
        size_t at = 0;
        TakeMarked(entry, '@', at, change.object);
        if (entry.find(':', at) == std::string::npos) {
            // An entry without a type keeps its text as the value and is stored after the log
            // line, with the type left empty.
            change.value = entry.substr(at);
            a_log("CPersonage::ChangeState(). [%s] Not found type in script '%s'", m_name.c_str(), entry.c_str());
        } else {
            change.type = TakeField(entry, at);
            change.value = entry.substr(at);
        }
        states.push_back(std::move(change));
    }
}
