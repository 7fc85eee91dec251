#pragma once
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [AddScore]: A score; read and kept, no action.
class EAddScore : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "AddScore"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    void ReadFromIniFile(const aOptionsFile& file) override;

    int32_t addScore = 0;
};

} // namespace SpyEvents
