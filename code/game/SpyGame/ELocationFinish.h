#pragma once
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [LocationFinish]: A location finished; read and kept, no action.
class ELocationFinish : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "LocationFinish"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    void ReadFromIniFile(const aOptionsFile& file) override;

    bool disableOnMap = false;
    bool hideOnMap = false;
    std::string textId;
};

} // namespace SpyEvents
