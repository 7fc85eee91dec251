/*
 * Declares the event that asks the performer to close the investigation; it adds no data of its
 * own.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [InvestigationClose]: Closes the investigation: the game moves on to the next one.
class EInvestigationClose : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "InvestigationClose"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        // With no fields added here, the concrete type of *this is what tells the performer which
        // action is meant.
        return performer.Perform(*this, scope);
    }
    void SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager) override;
    void ReadFromIniFile(const aOptionsFile& file) override;
};

} // namespace SpyEvents
