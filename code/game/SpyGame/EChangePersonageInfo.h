#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [ChangePersonageInfo]: Changes a personage's information on an item or, for the item part "ROOM", on the room.
class EChangePersonageInfo : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "ChangePersonageInfo"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager) override;
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string forPersonage;
    std::string item;
    std::string typeInfo;
    std::string newInfo;
};

} // namespace SpyEvents
