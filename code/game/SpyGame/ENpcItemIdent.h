#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [NpcItemIdent]: An NPC identifies an item the player holds.
class ENpcItemIdent : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "NpcItemIdent"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void SetOwner(CInvestigationInterface* investigation, CSpyEventsManager* manager) override;
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string npcImage;
    std::string textId;
    std::string showItem;
    bool isDelItem = false;
    std::string openItem;
    // Item names removed from the inventory with IsDelItem.
    List removeItems;
};

} // namespace SpyEvents
