#pragma once
// The lighthouse door: the flyer pushed under the door, the key pushed out of
// the lock onto it with the screwdriver, the flyer pulled back with the key,
// and the key opening the door.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <memory>
#include <string>

class CLighthouseDoor : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "LighthouseDoor"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;

private:
    std::string KeyFallText();

    CItemFlags m_flags;
};
