#pragma once
#include <string>

class CPersonage;

// What the rooms ask of the personages manager. The manager builds on the
// rooms, so they reach it through this interface.
class CPersonagesManagerInterface {
public:
    virtual ~CPersonagesManagerInterface() = default;

    // The first personage of that name, or null.
    virtual CPersonage* GetPersonage(const std::string& name) const = 0;
};
