#include "game/SpyGame/Rooms/MiniGames/CMusicBox.h"

#include "game/SpyGame/Rooms/MiniGames/CloseUpLock.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

namespace {

const bool registered = GetRoomClassRegistry().Register(CMusicBox::GetClassStaticName(), &CMusicBox::Create);

} // namespace

std::unique_ptr<CRoomBase> CMusicBox::Create() { return std::make_unique<CMusicBox>(); }

bool CMusicBox::OnClickWithItem(float dt)
{
    if (CloseUpLock::Open(*this, {"#M_WINDING_KEY"}, "WINDING_KEY", "CN_OPEN"))
        return true;
    return CRoomBase::OnClickWithItem(dt);
}
