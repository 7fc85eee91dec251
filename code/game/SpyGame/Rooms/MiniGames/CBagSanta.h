#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

// A Santa's sack: a click on it shows what it hides ("BAG_SANTA_CLICK"), once.
class CBagSanta : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "BagSanta"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnClick(float dt) override;
};
