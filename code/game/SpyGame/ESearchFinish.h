/*
 * Carries the outcome of a finished search: whether play goes on to the map, and an optional text
 * id. It overrides SetOwner as well, to change how two common condition keys are used before
 * ReadFromIniFile reads the event.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [SearchFinish]: The hidden-object search of a location is finished.
class ESearchFinish : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "SearchFinish"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager) override;
    void ReadFromIniFile(const aOptionsFile& file) override;

    bool isGoToMap = false;
    std::string textId;
};

} // namespace SpyEvents
