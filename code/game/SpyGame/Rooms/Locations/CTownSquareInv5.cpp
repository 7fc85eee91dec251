#include "game/SpyGame/Rooms/Locations/CTownSquareInv5.h"

#include "game/SpyGame/Rooms/Locations/FirstVisitGifts.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

namespace {

const bool registered =
    GetRoomClassRegistry().Register(CTownSquareInv5::GetClassStaticName(), &CTownSquareInv5::Create);

} // namespace

std::unique_ptr<CRoomBase> CTownSquareInv5::Create() { return std::make_unique<CTownSquareInv5>(); }

void CTownSquareInv5::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    GiveOnFirstVisit(*this, {"HAMMER", "TWEEZERS", "TEST_KIT", "FLASH_INV"});
}
