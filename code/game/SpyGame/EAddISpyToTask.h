#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [AddISpyToTask]: Hands the current personage a hidden-object task of ISpyCount items for the current room.
class EAddISpyToTask : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "AddISpyToTask"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    int32_t iSpyCount = 0;
};

} // namespace SpyEvents
