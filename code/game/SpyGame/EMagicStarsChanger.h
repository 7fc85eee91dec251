/*
 * Carries the data of one event that switches stars on items: which items, whether the stars show,
 * and a score to add. Execute passes *this to the performer, so the static type of this class
 * selects the matching Perform overload.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [MagicStarsChanger]: Switches the magic stars of items.
class EMagicStarsChanger : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "MagicStarsChanger"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager) override;
    void ReadFromIniFile(const aOptionsFile& file) override;

    List items;
    bool showStars = false;
    int32_t addScore = 0;
};

} // namespace SpyEvents
