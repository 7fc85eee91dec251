#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

// The study's desk close-up. Its box, opened with the attic's key, ends the
// case: the first time the key is put to it, Mira says so and the key goes
// back to the strip ("BOX_WARNED" shown); the next time it turns.
class CDesk : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "Desk"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnClickWithItem(float dt) override;
};
