#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

// A music box wound with its key ("CN_OPEN"): the key lying beside it is
// taken, then used on the box's keyhole.
class CMusicBox : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "MusicBox"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnClickWithItem(float dt) override;
    // The next step: take the key, wind the box, or done.
    bool OnHint() override;
};
