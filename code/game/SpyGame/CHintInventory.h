#pragma once
#include <string>

// What the hint conditions read of the current personage's inventory. The
// inventory answers it.
class CHintInventory {
public:
    virtual ~CHintInventory() = default;

    // The item's key text, "Inventory:" and its name.
    virtual bool HasItem(const std::string& name) = 0;
};
