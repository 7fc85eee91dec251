#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <memory>
#include <string>

// The saw mill's hall whose hint, once the cemetery is done, points at the
// hand saw while it still lies in the scene.
class CSawMillInterior : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "SawMillInterior"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnHint() override;

private:
    CItemFlags m_flags;
};
