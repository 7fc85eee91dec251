#include "game/SpyGame/Rooms/MiniGames/CDesk.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registeredCDesk = GetRoomClassRegistry().Register(CDesk::GetClassStaticName(), &CDesk::Create);

} // namespace

std::unique_ptr<CRoomBase> CDesk::Create() { return std::make_unique<CDesk>(); }

bool CDesk::OnClickWithItem(float dt)
{
    CSpyItem* warned = FindItem("BOX_WARNED");
    if (!PuzzleRoom::LeftPressed() || !warned || warned->IsVisible() || !PuzzleRoom::IsNamed(m_itemOnCursor, "KEY_INV") ||
        !PuzzleRoom::IsNamed(m_focusedItem, "Box"))
        return CRoomBase::OnClickWithItem(dt);
    // Turning the key ends the game: the player hears it before it happens.
    warned->SetVisible(true);
    ReleaseItemOnCursor(false);
    ShowMessage("mira_box_ends_case", true);
    return true;
}
