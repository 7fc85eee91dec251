#pragma once
#include "game/SpyGame/items/CRoomsManagerInterface.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aStringList.h"

#include <map>
#include <memory>
#include <string>

class CInvestigationInterface;
class CRoomDialogs;
class CPersonagesManagerInterface;
class CRoomBase;
class CSpyItem;
class ItemKey;

// Every room of the game in progress by name (exact, case included): finds a
// room's folder, chooses its class, makes it through the room class registry,
// wires and initialises it; answers room and item lookups and archives
// references to them.
class CRoomsManager : public aSerialize::aSerializeEntity, public CRoomsManagerInterface {
public:
    using RoomMap = std::map<std::string, std::shared_ptr<CRoomBase>>;

    // The sub-folders of "gamedata:_Locations/", tried in this order.
    static constexpr const char* SubFolders[] = {"Rooms/", "CloseUps/", "Puzzles/", "InvDockets/", "Global/"};

    CRoomsManager();
    ~CRoomsManager() override;
    CRoomsManager(const CRoomsManager&) = delete;
    CRoomsManager& operator=(const CRoomsManager&) = delete;

    // The investigation's class for the room unless it is "NOTEXT", else "Class" of [Room] of "room.ini".
    static std::string ChooseRoomClass(const std::string& investigationClass, const aOptionsFile& description);

    void SetContext(CPersonagesManagerInterface* personages, CRoomDialogs* dialogs);

    // Folders end in "/". The investigation may be null: the class then comes from "room.ini".
    bool AddRoom(const std::string& name, const std::string& investigationRoomFolder,
                 CInvestigationInterface* investigation);
    void AddRooms(CInvestigationInterface* investigation);
    void SetName(CInvestigationInterface* investigation);

    bool HasRoom(const std::string& name) const;
    // Null after a log line (silent in find-all mode).
    CRoomBase* GetRoom(const std::string& name) override;
    // Silent.
    bool HasItem(const std::string& room, const std::string& item) override;
    // Null after the room's or the item manager's log line.
    CSpyItem* GetItem(const std::string& room, const std::string& item) override;
    CSpyItem* GetItemByKey(const ItemKey& key);
    // "room:name".
    CSpyItem* GetItemByFullName(const std::string& text);

    bool AfterLoadInitRoom(const std::string& name, int32_t a, int32_t b);
    void AfterLoadInitRooms(const std::string& folder, int32_t a, int32_t b);
    void ResetRooms(const std::string& folder);
    void RemoveRooms(const std::string& folder);
    void RemoveRoom(const std::string& name) { m_rooms.erase(name); }
    void RemoveAllRooms() { m_rooms.clear(); }

    // The lines of folder + "_rooms.list"; read again only for another path.
    aStringList& LoadRoomList(const std::string& folder);

    // Every room, in name order, in a block named by its entity name.
    void SerializeRooms(aSerialize::aSerializeUnit& unit);
    void SerializeRoomRef(aSerialize::aSerializeUnit& unit, CRoomBase*& roomRef, bool mustExist);
    void SerializeItemRef(aSerialize::aSerializeUnit& unit, CSpyItem*& itemRef, bool mustExist);

    const RoomMap& GetRooms() const { return m_rooms; }

private:
    CPersonagesManagerInterface* m_personages = nullptr;
    CRoomDialogs* m_dialogs = nullptr;
    aStringList m_roomList;
    std::string m_roomListPath;
    RoomMap m_rooms;
};
