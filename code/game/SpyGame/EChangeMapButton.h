#pragma once
#include "game/SpyGame/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [ChangeMapButton]: Enables or disables the map button.
class EChangeMapButton : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "ChangeMapButton"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    void ReadFromIniFile(const aOptionsFile& file) override;

    bool buttonEnabled = false;
};

} // namespace SpyEvents
