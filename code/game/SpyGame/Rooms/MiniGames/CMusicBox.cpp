/*
 * Winds a box with a carried key used on its keyhole item, and picks the hint for the next step
 * from which items are visible, so the room keeps no state of its own.
 */
#include "game/SpyGame/Rooms/MiniGames/CMusicBox.h"

#include "game/SpyGame/Rooms/MiniGames/CloseUpLock.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

namespace {

const bool registeredCMusicBox = GetRoomClassRegistry().Register(CMusicBox::GetClassStaticName(), &CMusicBox::Create);

} // namespace

std::unique_ptr<CRoomBase> CMusicBox::Create() { return std::make_unique<CMusicBox>(); }

bool CMusicBox::OnClickWithItem(float dt)
{
    if (CloseUpLock::Open(*this, {"#M_WINDING_KEY"}, "WINDING_KEY", "CN_OPEN")) {
        ShowMessage("mira_musicbox_done", true);
        return true;
    }
    return CRoomBase::OnClickWithItem(dt);
}

bool CMusicBox::OnHint()
{
    const char* key = "HINT_MUSICBOX_WIND";
    // CN_OPEN is tested first, so a wound box gets the done hint even while Winder shows.
    if (IsItemShown("CN_OPEN"))
        key = "HINT_MUSICBOX_DONE";
    else if (IsItemShown("Winder"))
        key = "HINT_MUSICBOX_KEY";
    ShowMessage(key, true);
    return false;
}
