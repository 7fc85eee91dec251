#include "game/SpyGame/CPersonage.h"

#include "game/SpyGame/Rooms/CPersonagesManager.h"
#include "game/SpyGame/SerializeBlocks.h"
#include "game/shell/Profile.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

#include <algorithm>
#include <utility>

namespace {

std::vector<CPersonage*>& Registry()
{
    static std::vector<CPersonage*> live;
    return live;
}

// A decimal integer as strtol reads it, kept to 32 bits.
int32_t ToInt(const std::string& text)
{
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
    const size_t colon = entry.find(':', from);
    std::string field = entry.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    from = colon == std::string::npos ? entry.size() : colon + 1;
    return field;
}

// When the entry holds `mark` at or after `from`: the text after it up to the
// next ':', and `from` moves past that ':'.
bool TakeMarked(const std::string& entry, char mark, size_t& from, std::string& field)
{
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
    Registry().push_back(this);
}

CPersonage::~CPersonage()
{
    auto& live = Registry();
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
    const RoomInfo* info = GetRoomInfoConst(room);
    if (!info)
        return true;
    return std::none_of(info->iSpyTasks.begin(), info->iSpyTasks.end(),
                        [](const TaskInfo& task) { return task.IsActive(); });
}

bool CPersonage::IsRoomShownTasksDone(const std::string& room) const
{
    const RoomInfo* info = GetRoomInfoConst(room);
    if (!info)
        return true;
    return std::none_of(info->roomTasks.begin(), info->roomTasks.end(),
                        [](const TaskInfo& task) { return task.IsActive() && task.IsShown(); });
}

bool CPersonage::IsRoomISpyDone(const std::string& room) const
{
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
    if (!pool) {
        if (info)
            counter += info->findAllItemsCount;
        return;
    }
    for (const auto& [level, tasks] : *pool)
        counter += static_cast<int32_t>(tasks.size());
    if (!info)
        return;
    const size_t handedOut = info->iSpyTasks.size();
    const size_t seen = std::min(handedOut, info->roomTasks.size());
    const auto done = std::count_if(info->roomTasks.begin(), info->roomTasks.begin() + static_cast<ptrdiff_t>(seen),
                                    [](const TaskInfo& task) { return task.IsDone(); });
    counter += static_cast<int32_t>(handedOut) - static_cast<int32_t>(done);
}

void CPersonage::ChangeItemInfo(const ItemKey& key, const std::string& type, const std::string& value)
{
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
        info.useTo.clear();
        if (!value.empty())
            info.useTo.emplace_back(value);
    }
}

void CPersonage::ChangeRoomInfo(const std::string& room, const std::string& type, const std::string& value)
{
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
    if (target.name == "ROOM") {
        ChangeRoomInfo(target.room, type, value);
        return;
    }
    if (target.name.find('?') == std::string::npos) {
        ChangeItemInfo(target, type, value);
        return;
    }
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
    if (regenerate && !g_profile.findAllMode)
        for (auto& [room, info] : m_rooms)
            GenItemsListToFind(room, info);
    for (auto& [key, info] : m_items)
        info.Reset();
    for (auto& [room, info] : m_rooms)
        info.Reset();
    m_inventory.Clear();
}

void CPersonage::GenItemsListToFind(const std::string&, RoomInfo&)
{
    if (m_generateLogged)
        return;
    m_generateLogged = true;
    a_log("CPersonage::GenItemsListToFind(). The hidden-object task generation is not built yet");
}

bool CPersonage::IsUseNone(const std::string&)
{
    if (!m_useLogged) {
        m_useLogged = true;
        a_log("CPersonage::IsUseNone(). The personage's item data is not built yet");
    }
    return false;
}

void CPersonage::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using namespace aSerialize;
    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;
    SerializeChild(unit, m_focused);
    saveblocks::Block(unit, "", [this](aSerializeUnit& block, uint8_t) { TaskInfo::SerializeList(block, m_invTasks); });
    saveblocks::Block(unit, m_inventory.entityName,
                      [this](aSerializeUnit& block, uint8_t version) { m_inventory.Serialize(block, version); });

    // Each item entry takes two blocks, each room entry one.
    uint32_t count = static_cast<uint32_t>(m_items.size());
    unit.SerializeSize(count);
    if (loading) {
        if (uint64_t{count} * 2 > unit.GetUnnamedCount())
            throw aSerializeException(EXC_NO_MORE_CHILDREN);
        for (uint32_t i = 0; i < count; ++i) {
            ItemKey key;
            SerializeChild(unit, key);
            SerializeChild(unit, m_items[key]);
        }
    } else {
        for (auto& [key, info] : m_items) {
            ItemKey copy = key;
            SerializeChild(unit, copy);
            SerializeChild(unit, info);
        }
    }

    count = static_cast<uint32_t>(m_rooms.size());
    unit.SerializeSize(count);
    if (loading) {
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
    const std::string path = folder + m_name + ".ai";
    if (!file_exists(path))
        return false;
    aOptionsFile file(path);
    ItemInfo record;
    for (file.FirstSection(); !file.IsSectionsEnd(); file.NextSection()) {
        const std::string section = file.GetSectionName();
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
            ReadItemSection(file, record, room);
            m_items[ItemKey(room, section)] = record;
        }
    }
    if (createRoomInfo)
        GetRoomInfo(room);
    return true;
}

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
        info.backItem.Parse(value);
        if (info.backItem.room.empty())
            info.backItem.room = room;
        if (!info.backItem.name.empty())
            info.noBackItem = false;
    }
}

void CPersonage::ReadItemSection(const aOptionsFile& file, ItemInfo& record, const std::string& /*room*/)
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
            alone = alone || target == ItemInfo::Oneself || target == ItemInfo::None;
        }
        if (alone && entries.size() > 1)
            a_log("CPersonage::LoadRoomAiData(). Error in expression: %s", raw.c_str());
    }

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

void CPersonage::ParseTaskList(const std::string& value, std::vector<TaskInfo>& tasks, int32_t kind,
                               bool investigationForm)
{
    std::vector<std::string> entries;
    aOptionsFile::SplitToList(entries, value);
    for (std::string entry : entries) {
        uint8_t shown = 1;
        if (!entry.empty() && entry.front() == '*') {
            shown = 0;
            entry.erase(0, 1);
        }
        const size_t open = entry.rfind('[');
        if (!entry.empty() && entry.back() == ']' && open != std::string::npos) {
            const std::string digits = entry.substr(open + 1, entry.size() - open - 2);
            const aIntegerScan scan = a_scanInteger(digits, 10);
            const bool number = scan.used > 0 && !scan.negative && digits.front() >= '0' && digits.front() <= '9';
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
            tasks.emplace_back(entry, kind, shown);
        } else {
            TaskInfo task;
            task.name = entry;
            task.kind = kind;
            task.shownLoaded = task.shown = shown;
            tasks.push_back(std::move(task));
        }
    }
}

void CPersonage::ParseKey_ChangeItemInfo(const std::string& value, std::vector<ItemInfoChange>& scripts)
{
    std::vector<std::string> entries;
    aOptionsFile::SplitToList(entries, value);
    for (const std::string& entry : entries) {
        ItemInfoChange change;
        size_t at = 0;
        TakeMarked(entry, '@', at, change.personage);
        TakeMarked(entry, '#', at, change.target.room);
        TakeMarked(entry, '$', at, change.target.name);
        if (entry.find(':', at) == std::string::npos)
            a_log("CPersonage::ParseKey_ChangeItemInfo(). [%s] Not found type in script '%s'", m_name.c_str(),
                  entry.c_str());
        else
            change.type = TakeField(entry, at);
        change.value = entry.substr(at);
        if (change.value == "CLS")
            change.value.clear();
        scripts.push_back(std::move(change));
    }
}

void CPersonage::ChangeState(const std::string& value, std::vector<ItemInfo::StateChange>& states)
{
    std::vector<std::string> entries;
    aOptionsFile::SplitToList(entries, value);
    for (const std::string& entry : entries) {
        ItemInfo::StateChange change;
        size_t at = 0;
        TakeMarked(entry, '@', at, change.object);
        if (entry.find(':', at) == std::string::npos) {
            change.value = entry.substr(at);
            a_log("CPersonage::ChangeState(). [%s] Not found type in script '%s'", m_name.c_str(), entry.c_str());
        } else {
            change.type = TakeField(entry, at);
            change.value = entry.substr(at);
        }
        states.push_back(std::move(change));
    }
}
