#pragma once
#include <string>

class CRoomBase;
class CSpyItem;

// The rooms of the game by name. Not built yet: each operation logs once that
// the piece is missing and answers false or none.
class CRoomsManager {
public:
    CRoomsManager() = default;
    CRoomsManager(const CRoomsManager&) = delete;
    CRoomsManager& operator=(const CRoomsManager&) = delete;

    bool HasItem(const std::string& room, const std::string& item);
    CSpyItem* GetItem(const std::string& room, const std::string& item);
    CRoomBase* GetRoom(const std::string& name);

private:
    void LogMissing(const char* operation, bool& logged);

    bool m_hasItemLogged = false;
    bool m_getItemLogged = false;
    bool m_getRoomLogged = false;
};
