#pragma once
// The library: the desk bell put on the desk stands there and rings.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class CLibraryMainScene : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "LibraryMainScene"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnClickWithItem(float dt) override;
};
