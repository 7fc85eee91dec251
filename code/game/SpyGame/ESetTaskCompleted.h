#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [SetTaskCompleted]: Marks a task item clicked, used or picked for the current personage.
class ESetTaskCompleted : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "SetTaskCompleted"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string taskItem;
    std::string actionType;
    std::string sound;
    int32_t addScore = 0;
};

} // namespace SpyEvents
