#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

// A shelf of yarn whose hint button stays enabled; done (ALL_DONE) once the
// yarn is looked at.
class CYarnShelf : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "YarnShelf"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool CanUseHint() override { return true; }
    bool OnClick(float dt) override;
};
