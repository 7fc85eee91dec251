#pragma once
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"
#include "game/SpyGame/Rooms/MiniGames/CScrewPanelRoom.h"

#include <memory>
#include <string>

class aSound;

// A patch screwed over a hole: the last screw out shows "SCREWS_REMOVED"; a
// click then takes the patch off (and the mechanic's shop's "HOLE_PATCH"),
// and picking the fibres behind it (a click, or the tweezers) shows
// "FINISHED". The screwdriver and the tweezers go back to the inventory.
class CHolePatched : public CScrewPanelRoom {
public:
    static std::string GetClassStaticName() { return "HolePatched"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void FinishPickItem() override;
    void Cheat() override;
    bool OnClick(float dt) override;
    bool OnClickWithItem(float dt) override;
    void OnScrewRemoved(CScrewsManager* manager, CSpyItem* screw) override;

private:
    void HideShopPatch();

    aSound* m_soundHoleOpening = nullptr;
    CItemFlags m_flags;
};
