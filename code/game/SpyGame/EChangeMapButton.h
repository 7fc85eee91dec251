/*
 * Declares the event that carries the wanted state of the map button to the performer.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [ChangeMapButton]: Enables or disables the map button.
class EChangeMapButton : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "ChangeMapButton"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        // In this class *this has the concrete type, so Perform is resolved for EChangeMapButton;
        // the same line in the base would be resolved for the base type.
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    bool buttonEnabled = false;
};

} // namespace SpyEvents
