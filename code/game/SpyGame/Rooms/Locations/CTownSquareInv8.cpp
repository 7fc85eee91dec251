/*
 * Hands over two items on the first visit, after the base entry has run, and changes the entry
 * message if either was already carried.
 */
#include "game/SpyGame/Rooms/Locations/CTownSquareInv8.h"

#include "game/SpyGame/Rooms/Locations/FirstVisitGifts.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

namespace {

const bool registeredCTownSquareInv8 =
    GetRoomClassRegistry().Register(CTownSquareInv8::GetClassStaticName(), &CTownSquareInv8::Create);

} // namespace

std::unique_ptr<CRoomBase> CTownSquareInv8::Create() { return std::make_unique<CTownSquareInv8>(); }

void CTownSquareInv8::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    const GiftsCarried carried = GiveOnFirstVisit(*this, {"LUMINOL", "TEST_KIT"});
    // The word names as new only what was not carried yet.
    if (carried != GiftsCarried::None && m_entryWord == "mira_square8_first") {
        // One of the two carried gives "mira_square8_first_some", both give
        // "mira_square8_first_all".
        m_entryWord = FirstVisitGiftsWord(m_entryWord, carried);
        ShowMessage(m_entryWord, true);
    }
}
