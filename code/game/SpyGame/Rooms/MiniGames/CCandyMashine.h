#pragma once
#include "game/SpyGame/Rooms/MiniGames/CScrewPanelRoom.h"

#include <memory>
#include <string>

// A candy machine held shut by screws: the last screw out shows it open
// ("CN_OPEN") and gives the screwdriver back.
class CCandyMashine : public CScrewPanelRoom {
public:
    static std::string GetClassStaticName() { return "CandyMashine"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void Entry(CSpyItem* entryItem) override;
    void Cheat() override;
    void OnScrewRemoved(CScrewsManager* manager, CSpyItem* screw) override;
};
