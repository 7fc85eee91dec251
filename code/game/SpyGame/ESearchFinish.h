#pragma once
#include "game/SpyGame/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [SearchFinish]: The hidden-object search of a location is finished.
class ESearchFinish : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "SearchFinish"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    void SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager) override;
    void ReadFromIniFile(const aOptionsFile& file) override;

    bool isGoToMap = false;
    std::string textId;
};

} // namespace SpyEvents
