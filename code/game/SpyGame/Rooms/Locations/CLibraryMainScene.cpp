/*
 * Runs the errand of returning a bell to the library desk, with the bell's visibility and its
 * place in the inventory as the only progress that hints and clicks look at.
 */
#include "game/SpyGame/Rooms/Locations/CLibraryMainScene.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registeredCLibraryMainScene =
    GetRoomClassRegistry().Register(CLibraryMainScene::GetClassStaticName(), &CLibraryMainScene::Create);

const char* const Bell = "BELL_DESK";

} // namespace

std::unique_ptr<CRoomBase> CLibraryMainScene::Create() { return std::make_unique<CLibraryMainScene>(); }

bool CLibraryMainScene::OnHint()
{
    const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    // The desk is checked first, so a finished errand wins over the inventory; with no inventory
    // the hint falls back to the shelf.
    if (IsItemShown(Bell))
        ShowMessage("HINT_LIBRARY_DONE", true);
    else if (inventory && inventory->HasItem(Bell))
        ShowMessage("HINT_BELL_TO_DESK", true);
    else
        ShowMessage("HINT_BELL_ON_SHELF", true);
    return false;
}

bool CLibraryMainScene::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem || !PuzzleRoom::IsNamed(m_itemOnCursor, Bell) ||
        !m_focusedItem->IsName("#M_LIBRARY_DESK"))
        return CRoomBase::OnClickWithItem(dt);
    // The desk's click area is hidden, so the bell cannot be placed twice.
    m_focusedItem->SetVisible(false);
    ShowItem(Bell, true);
    ShowMessage("BELL_BACK", true);
    ReleaseItemOnCursor(true);
    PuzzleRoom::PlaySound(GetSound("bell_ring"));
    return true;
}
