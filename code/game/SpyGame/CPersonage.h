#pragma once
#include "game/SpyGame/TaskInfo.h"

#include <map>
#include <string>
#include <vector>

// A personage of the investigation as the game panel reads it: its name (which
// also names its photo), its rooms' hidden-object flags and its task lists.
// Item use data is not built yet: IsUseNone logs once and answers false.
class CPersonage {
public:
    explicit CPersonage(std::string name = {}) : m_name(std::move(name)) {}
    virtual ~CPersonage() = default;

    std::string GetName() const { return m_name; }
    // The room record's "ISpyRoom" flag; other types are not kept yet.
    void ChangeRoomInfo(const std::string& room, const std::string& type, const std::string& value);
    bool IsISpyRoom(const std::string& room) const;
    virtual bool IsUseNone(const std::string& key);

    std::vector<TaskInfo> hiddenObjectTasks;
    std::vector<TaskInfo> inventoryTasks;

private:
    std::string m_name;
    std::map<std::string, bool> m_iSpyRooms;
    bool m_useLogged = false;
};
