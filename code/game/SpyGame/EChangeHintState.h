#pragma once
#include "game/SpyGame/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [ChangeHintState]: Switches the left hint of the current room for the current personage.
class EChangeHintState : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "ChangeHintState"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    void ReadFromIniFile(const aOptionsFile& file) override;

    bool enableLeftHint = false;
};

} // namespace SpyEvents
