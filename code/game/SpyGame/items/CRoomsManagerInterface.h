#pragma once
#include <string>

class CRoomBase;
class CSpyItem;

// What the items ask of the rooms manager: rooms and items of any room by
// name. The rooms manager builds on the items, so they see it through this.
class CRoomsManagerInterface {
public:
    virtual ~CRoomsManagerInterface() = default;

    // Silent.
    virtual bool HasItem(const std::string& room, const std::string& item) = 0;
    // Null after a log line.
    virtual CSpyItem* GetItem(const std::string& room, const std::string& item) = 0;
    // Null after a log line (silent in find-all mode).
    virtual CRoomBase* GetRoom(const std::string& name) = 0;
};
