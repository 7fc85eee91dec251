/*
 * Picks the study's hint by whether the current inventory holds the key, and on a fresh entry
 * hides the warning item that the desk shares with this room through its flag.
 */
#include "game/SpyGame/Rooms/Locations/CStudy.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/CDesk.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registeredCStudy = GetRoomClassRegistry().Register(CStudy::GetClassStaticName(), &CStudy::Create);

const char* const Key = "KEY_INV";

} // namespace

std::unique_ptr<CRoomBase> CStudy::Create() { return std::make_unique<CStudy>(); }

void CStudy::Entry(CSpyItem* entryItem)
{
    // A new visit: the box warns again before it ends the game.
    if (!m_returning)
        if (CSpyItem* warned = m_flags.Find(m_roomsManager, CDesk::WarnedFlag))
            warned->SetVisible(false);
    CRoomBase::Entry(entryItem);
}

bool CStudy::OnHint()
{
    const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    // With no current inventory the key counts as missing, so the hint names the key, not the box.
    ShowMessage(inventory && inventory->HasItem(Key) ? "HINT_STUDY_BOX" : "HINT_STUDY_KEY", true);
    return false;
}
