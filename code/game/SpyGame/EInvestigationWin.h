#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [InvestigationWin]: Wins the investigation: the end notice, the dossiers unlocked.
class EInvestigationWin : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "InvestigationWin"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager) override;
    void ReadFromIniFile(const aOptionsFile& file) override;
    // Not in a frame with a press: the press acts on what it was aimed at
    // before the notice covers it.
    bool CanExecute() override;

    bool isEndGame = false;
    bool isGoToMap = false;
};

} // namespace SpyEvents
