#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CPersonage;
struct TaskInfo;

// The personages of the game in progress. Not built yet: each operation logs
// once that the piece is missing and answers none.
class CPersonagesManager {
public:
    // A room's hidden-object tasks by difficulty class.
    using ISpyPool = std::map<int32_t, std::vector<TaskInfo>>;

    CPersonagesManager() = default;
    CPersonagesManager(const CPersonagesManager&) = delete;
    CPersonagesManager& operator=(const CPersonagesManager&) = delete;

    CPersonage* GetPersonage(const std::string& name);
    // The room's pool, or null when the room has none.
    const ISpyPool* GetISpyPool(const std::string& room);

private:
    bool m_getLogged = false;
    bool m_poolLogged = false;
};
