#pragma once
// The town square in a later chapter: the hammer, tweezers, test kit and flashlight handed over on the first visit.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class CTownSquareInv5 : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "TownSquareInv5"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Entry(CSpyItem* entryItem) override;
    bool OnClickWithItem(float dt) override;
};
