#pragma once
// The storage facility: the wooden hand, the necklace and the oil can put in
// their places, and the metal box's text on every click.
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
};
