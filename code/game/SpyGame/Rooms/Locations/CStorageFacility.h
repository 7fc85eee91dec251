#pragma once
// The storage facility: the wooden hand, the necklace and the oil can put in
// their places, and the metal box's text on every click. With all three in
// place the room shows ALL_DONE, the box drawn open (BOX_METAL_OPEN in its
// place) and its open word; the hint names the first thing still out of place.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class CStorageFacility : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "StorageFacility"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    bool OnHint() override;

private:
    bool AllPlaced();
};
