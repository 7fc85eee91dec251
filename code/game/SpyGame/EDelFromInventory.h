/*
 * Declares the event that hands the performer a list of items to remove.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [DelFromInventory]: Removes items from the current personage's inventory.
class EDelFromInventory : public CSpyEventBase {
public:
    // Static so that the name can be had without an instance; GetClassName returns the same text
    // for an object held through the base.
    static const char* GetClassStaticName() { return "DelFromInventory"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    List delItems;
};

} // namespace SpyEvents
