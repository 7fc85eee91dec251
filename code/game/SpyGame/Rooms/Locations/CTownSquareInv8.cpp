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
    GiveOnFirstVisit(*this, {"LUMINOL", "TEST_KIT"});
}
