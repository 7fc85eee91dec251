#pragma once
#include <memory>
#include <string>
#include <vector>

class CPersonage;

// What the rooms ask of the personages manager. The manager builds on the
// rooms, so they reach it through this interface.
class CPersonagesManagerInterface {
public:
    virtual ~CPersonagesManagerInterface() = default;

    // The first personage of that name, or null.
    virtual CPersonage* GetPersonage(const std::string& name) const = 0;
    // The personage played now, or null.
    virtual CPersonage* GetCurrentPersonage() const = 0;
    // Every personage, in creation order.
    virtual const std::vector<std::shared_ptr<CPersonage>>& GetPersonages() const = 0;
};
