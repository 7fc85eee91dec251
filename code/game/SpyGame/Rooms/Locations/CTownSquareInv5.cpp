/*
 * Hands over four tools on the first visit and, when some were already carried, swaps the entry
 * message for a variant that fits; a carried item clicked on the box is answered here, and other
 * such clicks go to the base room.
 */
#include "game/SpyGame/Rooms/Locations/CTownSquareInv5.h"

#include "game/SpyGame/Rooms/Locations/FirstVisitGifts.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registeredCTownSquareInv5 =
    GetRoomClassRegistry().Register(CTownSquareInv5::GetClassStaticName(), &CTownSquareInv5::Create);

} // namespace

std::unique_ptr<CRoomBase> CTownSquareInv5::Create() { return std::make_unique<CTownSquareInv5>(); }

void CTownSquareInv5::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    const GiftsCarried carried = GiveOnFirstVisit(*this, {"HAMMER", "TWEEZERS", "TEST_KIT", "FLASH_INV"});
    // The word names as new only what was not carried yet.
    if (carried != GiftsCarried::None && m_entryWord == "mira_square5_first") {
        // With only the hammer carried, one of four gives Some and the word becomes
        // "mira_square5_first_some".
        m_entryWord = FirstVisitGiftsWord(m_entryWord, carried);
        ShowMessage(m_entryWord, true);
    }
}

// Anything carried to the emptied box gets the box's own word.
bool CTownSquareInv5::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem || !m_itemOnCursor || !m_focusedItem->IsName("#M_BOX"))
        return CRoomBase::OnClickWithItem(dt);
    // The item is not released here, so the click costs the player nothing.
    ShowMessage("mira_square5_box_use", true);
    return true;
}
