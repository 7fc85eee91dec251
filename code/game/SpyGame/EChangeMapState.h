#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [ChangeMapState]: Adds a location with its entrance room to the global map.
class EChangeMapState : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "ChangeMapState"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string areaEntrance;
    std::string roomEntrance;
};

} // namespace SpyEvents
