/*
 * Builds and owns the rooms of a game, keyed by name. AddRooms takes the names from an
 * investigation's room list and hands each to AddRoom, which finds the folder, picks a class,
 * wires the new room and initialises it before storing it. Later lookups go through that map, and
 * item lookups go on to the room's item manager. The folder-wide operations share one cached room
 * list, whose cursor is rewound on each LoadRoomList call. References are archived as names or
 * keys, so the rooms must already exist when they are loaded.
 */
#include "game/SpyGame/Rooms/CRoomsManager.h"

#include "game/SpyGame/Rooms/CInvestigationInterface.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/ItemKey.h"
#include "game/shell/Profile.h"

#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"

CRoomsManager::CRoomsManager() = default;

// Rooms were handed this manager through SetManager, so they are released while its other members
// still exist.
CRoomsManager::~CRoomsManager() { m_rooms.clear(); }

std::string CRoomsManager::ChooseRoomClass(const std::string& investigationClass, const aOptionsFile& description)
{
    if (investigationClass != "NOTEXT")
        return investigationClass;
    return description.GetSectionValue("Room", "Class");
}

void CRoomsManager::SetContext(CPersonagesManagerInterface* personages, CRoomDialogs* dialogs)
{
    m_personages = personages;
    m_dialogs = dialogs;
}

namespace {

// One folder name: nothing that leaves "_Locations/<sub-folder>/" or names a root.
bool IsPlainFolderName(const std::string& name)
{
    // An empty name is refused because the path would then be the sub-folder itself.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

} // namespace

bool CRoomsManager::AddRoom(const std::string& name, const std::string& investigationRoomFolder,
                            CInvestigationInterface* investigation)
{
    std::string subFolder;
    // The first match wins: a name present under both "Rooms/" and "Puzzles/" resolves to
    // "Rooms/".
    for (const char* candidate : SubFolders) {
        if (!IsPlainFolderName(name))
            break;
        if (file_dirExists("gamedata:_Locations/" + std::string(candidate) + name + "/")) {
            subFolder = candidate;
            break;
        }
    }
    // Also reached for a refused name, since the loop is then left before a sub-folder is set.
    if (subFolder.empty()) {
        a_log("CRoomsManager::AddRoom(). Not found resources for room '%s'!", name.c_str());
        return false;
    }
    const std::string dataFolder = "gamedata:_Locations/" + subFolder + name + "/";
    const std::string languageFolder = "language:_Locations/" + subFolder + name + "/";
    const aOptionsFile description(dataFolder + "room.ini");

    // Without an investigation, "NOTEXT" is passed in, which makes ChooseRoomClass fall back to
    // "room.ini".
    const std::string className =
        ChooseRoomClass(investigation ? investigation->GetRoomClass(name) : std::string("NOTEXT"), description);

    // Made before the old room is erased, so an unknown class leaves an existing room of that name
    // in place.
    std::shared_ptr<CRoomBase> room = GetRoomClassRegistry().Create(className);
    if (!room) {
        a_log("CRoomsManager::AddRoom(). Not find class '%s' for room '%s'", className.c_str(), name.c_str());
        return false;
    }
    // A room added again replaces the old one, which goes first: unloaded after the new
    // one's load, it would drop the resources they share by name (its texts).
    m_rooms.erase(name);
    // The context comes before Init, so that initialisation can use it; an events manager without
    // an investigation ignores AddEvents.
    room->SetManager(this, m_personages, m_dialogs);
    if (investigation)
        room->GetEventsManager().SetInvestigation(investigation);
    room->Init(name, investigation ? investigation->GetName() : std::string(), dataFolder, investigationRoomFolder,
               languageFolder, description);
    // Stored only after Init: while that runs, GetRoom and HasRoom do not find this room by name.
    m_rooms[name] = std::move(room);
    return true;
}

void CRoomsManager::SetName(CInvestigationInterface* investigation)
{
    entityName = "RoomsManager : " + (investigation ? investigation->GetName() : std::string());
    entityKeep = 0;
}

void CRoomsManager::AddRooms(CInvestigationInterface* investigation)
{
    SetName(investigation);
    if (!investigation)
        return;
    const std::string folder = investigation->GetFolder();
    // AddRoom may read another list through the cache: walk a copy.
    std::vector<std::string> names;
    aStringList& list = LoadRoomList(folder);
    for (list.First(); !list.IsEnd(); list.Next())
        names.push_back(list.GetCurrent());
    // For folder "Case/" and name "Hall" the room folder is "Case/Hall/". The result is ignored,
    // so one failed room does not stop the rest.
    for (const std::string& name : names)
        AddRoom(name, folder + name + "/", investigation);
}

aStringList& CRoomsManager::LoadRoomList(const std::string& folder)
{
    const std::string path = folder + "_rooms.list";
    // The path ends in "_rooms.list", so it differs from the initial empty string and the first
    // call loads. A file changed under the same path is not read again.
    if (path != m_roomListPath) {
        m_roomList.Clear();
        m_roomList.Load(path);
        m_roomListPath = path;
    }
    // Callers share this one list and its cursor. Code that may call LoadRoomList again during a
    // walk must copy the names first, as AddRooms does.
    m_roomList.First();
    return m_roomList;
}

bool CRoomsManager::HasRoom(const std::string& name) const { return m_rooms.count(name) != 0; }

CRoomBase* CRoomsManager::GetRoom(const std::string& name)
{
    auto it = m_rooms.find(name);
    if (it != m_rooms.end())
        return it->second.get();
    if (!g_profile.findAllMode)
        a_log("CRoomManager::GetRoom(). Cannot find room: %s", name.c_str());
    return nullptr;
}

bool CRoomsManager::HasItem(const std::string& room, const std::string& item)
{
    // Searches the map directly, because GetRoom would log a missing room.
    auto it = m_rooms.find(room);
    return it != m_rooms.end() && it->second->GetItemManager()->HasItem(item);
}

CSpyItem* CRoomsManager::GetItem(const std::string& room, const std::string& item)
{
    CRoomBase* found = GetRoom(room);
    return found ? found->GetItemManager()->GetItem(item) : nullptr;
}

CSpyItem* CRoomsManager::GetItemByKey(const ItemKey& key) { return GetItem(key.room, key.name); }

CSpyItem* CRoomsManager::GetItemByFullName(const std::string& text) { return GetItemByKey(ItemKey(text)); }

bool CRoomsManager::AfterLoadInitRoom(const std::string& name, int32_t a, int32_t b)
{
    CRoomBase* room = GetRoom(name);
    if (!room)
        return false;
    room->AfterLoadInit(a, b);
    return true;
}

void CRoomsManager::AfterLoadInitRooms(const std::string& folder, int32_t a, int32_t b)
{
    aStringList& list = LoadRoomList(folder);
    // A listed room that was never added is logged by GetRoom and skipped.
    for (list.First(); !list.IsEnd(); list.Next())
        if (CRoomBase* room = GetRoom(list.GetCurrent()))
            room->AfterLoadInit(a, b);
}

void CRoomsManager::ResetRooms(const std::string& folder)
{
    aStringList& list = LoadRoomList(folder);
    for (list.First(); !list.IsEnd(); list.Next())
        if (CRoomBase* room = GetRoom(list.GetCurrent()))
            room->Reset();
}

void CRoomsManager::RemoveRooms(const std::string& folder)
{
    aStringList& list = LoadRoomList(folder);
    for (list.First(); !list.IsEnd(); list.Next())
        m_rooms.erase(list.GetCurrent());
}

void CRoomsManager::SerializeRooms(aSerialize::aSerializeUnit& unit)
{
    // The map's order fixes the order of the blocks. Rooms are neither created nor removed here,
    // so the same set must be present on load as on save.
    for (auto& [name, room] : m_rooms)
        aSerialize::SerializeEntity(unit, *room);
}

void CRoomsManager::SerializeRoomRef(aSerialize::aSerializeUnit& unit, CRoomBase*& roomRef, bool mustExist)
{
    using namespace aSerialize;
    if (unit.mode == aSerializeUnit::MODE_SAVE) {
        // A null reference is saved as an empty name, which the loading branch reads back as null.
        std::string name = roomRef ? roomRef->GetName() : std::string();
        SerializeString(unit, name);
        return;
    }
    // Cleared before reading, so an exception cannot leave the caller with a stale pointer.
    roomRef = nullptr;
    std::string name;
    SerializeString(unit, name);
    if (name.empty())
        return;
    // HasRoom is asked first so that a missing optional room stays null without GetRoom's log
    // line.
    if (HasRoom(name))
        roomRef = GetRoom(name);
    else if (mustExist)
        throw aSerializeException(10, name);
}

void CRoomsManager::SerializeItemRef(aSerialize::aSerializeUnit& unit, CSpyItem*& itemRef, bool mustExist)
{
    using namespace aSerialize;
    if (unit.mode == aSerializeUnit::MODE_SAVE) {
        ItemKey key = itemRef ? itemRef->GetKey() : ItemKey();
        SerializeChild(unit, key);
        return;
    }
    itemRef = nullptr;
    ItemKey key;
    SerializeChild(unit, key);
    // A key lacking either part counts as no reference, even when mustExist is set.
    if (key.room.empty() || key.name.empty())
        return;
    if (HasItem(key.room, key.name))
        itemRef = GetItemByKey(key);
    else if (mustExist)
        throw aSerializeException(10, key.ToString());
}
