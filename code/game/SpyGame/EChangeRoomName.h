#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [ChangeRoomName]: Selects another display name of a room (NameID is room:id).
class EChangeRoomName : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "ChangeRoomName"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string nameId;
};

} // namespace SpyEvents
