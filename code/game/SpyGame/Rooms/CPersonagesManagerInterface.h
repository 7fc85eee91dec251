#pragma once
#include <string>
#include <vector>

class CPersonageInterface;

// What the rooms and the events ask of the personages manager. The manager
// builds on the rooms, so they reach it through this interface.
class CPersonagesManagerInterface {
public:
    virtual ~CPersonagesManagerInterface() = default;

    // The first personage of that name, or null.
    virtual CPersonageInterface* GetPersonage(const std::string& name) const = 0;
    // The personage played now, or null.
    virtual CPersonageInterface* GetCurrentPersonage() const = 0;
    // Every personage, in creation order.
    virtual std::vector<CPersonageInterface*> ListPersonages() const = 0;
    // True when the room's hidden-object pool has tasks left in some class.
    virtual bool HasISpyPoolTasks(const std::string& room) const = 0;
};
