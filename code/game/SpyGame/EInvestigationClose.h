#pragma once
#include "game/SpyGame/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [InvestigationClose]: Closes the investigation: the game moves on to the next one.
class EInvestigationClose : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "InvestigationClose"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    void SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager) override;
    void ReadFromIniFile(const aOptionsFile& file) override;
};

} // namespace SpyEvents
