#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [ChangeHintState]: Switches the left hint of the current room for the current personage.
class EChangeHintState : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "ChangeHintState"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    bool enableLeftHint = false;
};

} // namespace SpyEvents
