/*
 * Registers the clipboard room under its class name and offers a click with an item to the lock
 * helper first, then to the base room if the helper declines it.
 */
#include "game/SpyGame/Rooms/MiniGames/CClipboard.h"

#include "game/SpyGame/Rooms/MiniGames/CloseUpLock.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

namespace {

const bool registeredCClipboard = GetRoomClassRegistry().Register(CClipboard::GetClassStaticName(), &CClipboard::Create);

} // namespace

std::unique_ptr<CRoomBase> CClipboard::Create() { return std::make_unique<CClipboard>(); }

bool CClipboard::OnClickWithItem(float dt)
{
    if (CloseUpLock::Open(*this, {"#M_CLIPBOARD_LOCKED"}, "KEY_CLIPBOARD", "CN_OPEN"))
        return true;
    return CRoomBase::OnClickWithItem(dt);
}
