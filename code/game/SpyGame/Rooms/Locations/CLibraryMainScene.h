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
    // Where the bell is says what is left: take it, put it on the desk, nothing.
    bool OnHint() override;
};
