#pragma once
// The town square in a later chapter: the luminol and the test kit handed over on the first visit.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class CTownSquareInv8 : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "TownSquareInv8"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Entry(CSpyItem* entryItem) override;
};
