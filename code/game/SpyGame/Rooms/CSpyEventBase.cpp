/*
 * Reads an event's shared keys from an ini section, decides whether its conditions hold and
 * archives its fired flag. A per-key usage table drives both halves: reading reports unused or
 * missing keys by it, and CanExecute skips conditions whose key is unused. SetOwner must come
 * before ReadFromIniFile, and usages must be set by then too. Conditions are answered from the
 * owner's current personage, room and rooms manager, while references to other events go through
 * the events manager. List entries may begin with "!" to demand the opposite.
 */
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CInvestigationInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/CSpyEventsManager.h"
#include "game/SpyGame/Rooms/SpyEventRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/ItemKey.h"

#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"

namespace {
[[maybe_unused]] const bool registeredCSpyEventBase = SpyEvents::RegisterEventClass<CSpyEventBase>();

// Strips a leading '!' and tells whether it was there.
bool Negated(std::string& entry)
{
    if (entry.empty() || entry[0] != '!')
        return false;
    entry.erase(0, 1);
    return true;
}
} // namespace

// Indexed by CommonKey, so the names must stay in the order of that enumeration.
const char* const CSpyEventBase::CommonKeyNames[CommonKeyCount] = {
    "Location",         "NotInCloseUp",     "AfterEvents",     "BeforeEvents", "WinItemsList",
    "WaitCloseMessage", "ItemsInInventory", "VisibilityItems", "Personage"};

// The array has no initialiser of its own, and Uses would otherwise read indeterminate values.
// Every common key starts as optional until SetUsage changes it.
CSpyEventBase::CSpyEventBase() { m_usage.fill(Optional); }

CSpyEventBase::~CSpyEventBase() = default;

void CSpyEventBase::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeValue(unit, m_fired);
}

void CSpyEventBase::SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager)
{
    m_owner = investigation;
    m_manager = manager;
}

void CSpyEventBase::ReportKeyUsage(const std::string& key, int32_t usage)
{
    if (usage == Unused)
        a_log("Event system: warning, key '%s' in event '%s' not used.", key.c_str(), GetClassName().c_str());
    else if (usage == Required)
        a_log("Event system: not found required key '%s' in event '%s'!", key.c_str(), GetClassName().c_str());
}

bool CSpyEventBase::KeyPresent(const aOptionsFile& file, const std::string& key, int32_t usage)
{
    const bool present = file.HasKey(key);
    // Present keys are reported only if unused, absent ones only if required; optional keys are
    // silent either way. A present unused key still returns true, so its value is read, but
    // CanExecute ignores it.
    if (present ? usage == Unused : usage == Required)
        ReportKeyUsage(key, usage);
    return present;
}

int32_t CSpyEventBase::ReadIntKey(const aOptionsFile& file, const std::string& key, int32_t usage, int32_t def)
{
    return KeyPresent(file, key, usage) ? file.GetInt(key) : def;
}

std::string CSpyEventBase::ReadStringKey(const aOptionsFile& file, const std::string& key, int32_t usage,
                                         const std::string& def)
{
    return KeyPresent(file, key, usage) ? file.GetValue(key) : def;
}

void CSpyEventBase::ReadListKey(const aOptionsFile& file, const std::string& key, int32_t usage, List& list)
{
    // Cleared first, so an absent key leaves an empty list, which makes its condition hold.
    list.clear();
    if (KeyPresent(file, key, usage))
        aOptionsFile::SplitToList(list, file.GetValue(key));
}

void CSpyEventBase::ReadFromIniFile(const aOptionsFile& file)
{
    if (!m_owner)
        return;
    // The name's usage is fixed as optional: an unnamed event still runs but cannot be found by
    // other events.
    m_name = ReadStringKey(file, "EventName", Optional, "");
    m_location = ReadStringKey(file, "Location", m_usage[KeyLocation], "");
    m_notInCloseUp = ReadIntKey(file, "NotInCloseUp", m_usage[KeyNotInCloseUp], 0) != 0;
    ReadListKey(file, "AfterEvents", m_usage[KeyAfterEvents], m_afterEvents);
    ReadListKey(file, "BeforeEvents", m_usage[KeyBeforeEvents], m_beforeEvents);
    ReadListKey(file, "WinItemsList", m_usage[KeyWinItemsList], m_winItems);
    m_waitCloseMessage = ReadIntKey(file, "WaitCloseMessage", m_usage[KeyWaitCloseMessage], 0) != 0;
    ReadListKey(file, "ItemsInInventory", m_usage[KeyItemsInInventory], m_itemsInInventory);
    ReadListKey(file, "VisibilityItems", m_usage[KeyVisibilityItems], m_visibilityItems);
    m_personage = ReadStringKey(file, "Personage", m_usage[KeyPersonage], "");
}

bool CSpyEventBase::CheckEventsFired(const List& names, bool fired) const
{
    if (!m_manager)
        return true;
    // Names that match no event are passed over, so they block nothing. With AfterEvents "A, B", A
    // fired and B not fired, the result is false.
    for (const std::string& name : names)
        if (const CSpyEventBase* event = m_manager->FindEvent(name); event && event->IsFired() != fired)
            return false;
    return true;
}

bool CSpyEventBase::Execute(CSpyEventPerformer&, const std::string&) { return false; }

// All conditions in use must hold. The visibility check comes last because it can mark the event
// fired, which then happens only when the other conditions already hold.
bool CSpyEventBase::CanExecute()
{
    if (!m_owner)
        return false;
    if (Uses(KeyWaitCloseMessage) && m_waitCloseMessage && m_owner->IsMessageUnread())
        return false;
    if (Uses(KeyPersonage) && !m_personage.empty()) {
        const CPersonagesManagerInterface* personages = m_owner->GetPersonagesManager();
        // Without a current personage, a named personage cannot match and the event is held back;
        // an empty name sets no limit.
        const CPersonageInterface* current = personages ? personages->GetCurrentPersonage() : nullptr;
        if (!current || current->GetName() != m_personage)
            return false;
    }
    if (Uses(KeyLocation) && !m_location.empty()) {
        const CRoomBase* room = m_owner->GetCurrentRoom();
        if (!room || room->GetName() != m_location)
            return false;
    }
    // A non-empty room stack is what counts as being in a close-up.
    if (Uses(KeyNotInCloseUp) && m_notInCloseUp && !m_owner->GetRoomStack().empty())
        return false;
    if (Uses(KeyAfterEvents) && !CheckEventsFired(m_afterEvents, true))
        return false;
    if (Uses(KeyBeforeEvents) && !CheckEventsFired(m_beforeEvents, false))
        return false;
    if (Uses(KeyItemsInInventory) && !CheckItemsInInventory(m_itemsInInventory))
        return false;
    if (Uses(KeyWinItemsList) && !CheckWinItemsList(m_winItems))
        return false;
    if (Uses(KeyVisibilityItems) && !CheckVisibilityItems(m_visibilityItems))
        return false;
    return true;
}

bool CSpyEventBase::CheckItemsInInventory(const List& list)
{
    CPersonagesManagerInterface* personages = m_owner ? m_owner->GetPersonagesManager() : nullptr;
    CPersonageInterface* current = personages ? personages->GetCurrentPersonage() : nullptr;
    // Entries are copied because Negated strips the "!" in place and the stored list must keep it
    // for the next check.
    for (std::string entry : list) {
        const bool negated = Negated(entry);
        // Any room part names the same inventory item.
        const ItemKey key(entry);
        // With no current personage nothing is held, so a plain entry fails and a "!" entry
        // passes. The comparison below fails an entry when the item is held but negated, or
        // neither held nor negated.
        const bool has = current && current->GetInventory().HasItem(key.name);
        if (has == negated)
            return false;
    }
    return true;
}

bool CSpyEventBase::CheckPersonageEntry(const std::string& entry, bool& holds)
{
    const size_t colon = entry.find(':');
    CPersonagesManagerInterface* personages = m_owner ? m_owner->GetPersonagesManager() : nullptr;
    // For "@P1:Hall:TASK" the colon is at 3, so the two characters from position 1 give "P1", and
    // the rest, "Hall:TASK", becomes a key with room "Hall" and name "TASK". The caller has
    // already made sure that a colon exists.
    CPersonageInterface* personage = personages ? personages->GetPersonage(entry.substr(1, colon - 1)) : nullptr;
    if (!personage)
        return false;
    const ItemKey key(entry.substr(colon + 1));
    const std::string& word = key.name;
    if (word == "TASK") {
        holds = personage->IsRoomShownTasksDone(key.room);
    } else if (word == "ISPY" || word == "ISPYFA") {
        holds = personage->IsRoomISpyDone(key.room);
        // "ISPYFA" is stricter than "ISPY": it fails while HasISpyPoolTasks still answers true for
        // the room.
        if (holds && word == "ISPYFA" && personages->HasISpyPoolTasks(key.room))
            holds = false;
    } else if (personage->IsUseOneself(key)) {
        // Any other word is an item name. One use is enough for an item the personage uses on
        // oneself, one click for the others.
        holds = personage->GetItemUseCount(key) >= 1;
    } else {
        holds = personage->GetItemClickCount(key) >= 1;
    }
    return true;
}

bool CSpyEventBase::CheckWinItemsList(const List& list)
{
    CRoomsManager* rooms = m_owner ? m_owner->GetRoomsManager() : nullptr;
    for (std::string entry : list) {
        const bool negated = Negated(entry);
        if (!entry.empty() && entry[0] == '@') {
            const size_t colon = entry.find(':');
            // "@" and a name alone has no meaning: it never holds.
            if (colon == std::string::npos)
                return false;
            bool holds = false;
            if (CheckPersonageEntry(entry, holds)) {
                if (holds == negated)
                    return false;
                continue;
            }
            // No such personage: "@P1:Hall:Lamp" is reduced to "Hall:Lamp" and judged as a plain
            // item, with the "!" still in force.
            entry = entry.substr(colon + 1);
        }
        const ItemKey key(entry);
        // An item that cannot be found is skipped and does not block the event, negated or not.
        // CheckVisibilityItems treats the same case as a failure.
        if (!rooms || !rooms->HasItem(key.room, key.name))
            continue;
        const CSpyItem* item = rooms->GetItem(key.room, key.name);
        if (item && item->IsWinConditionMet() == negated)
            return false;
    }
    return true;
}

bool CSpyEventBase::CheckVisibilityItems(const List& list)
{
    CRoomsManager* rooms = m_owner ? m_owner->GetRoomsManager() : nullptr;
    for (std::string entry : list) {
        const bool negated = Negated(entry);
        const ItemKey key(entry);
        if (!rooms || !rooms->HasItem(key.room, key.name)) {
            // Marking the event fired makes GetNextEvent pass it over, so the message is not
            // repeated on each poll. Other events that list this one in AfterEvents will then see
            // it as fired, although it was not executed.
            SetFired();
            a_log("CSpyEventBase::CheckVisibilityItems(). Item '%s' not exist!", entry.c_str());
            return false;
        }
        const CSpyItem* item = rooms->GetItem(key.room, key.name);
        // Fails when visibility and negation agree: a visible item under "!", or a hidden one
        // without it.
        if (!item || item->IsVisible() == negated)
            return false;
    }
    return true;
}
