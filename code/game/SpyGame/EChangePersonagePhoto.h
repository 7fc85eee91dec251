#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [ChangePersonagePhoto]: Shows another photo of the personage in the panel; "NULL" leaves it.
class EChangePersonagePhoto : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "ChangePersonagePhoto"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string namePhoto;
};

} // namespace SpyEvents
