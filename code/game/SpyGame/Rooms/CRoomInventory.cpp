/*
 * Registers the inventory room class under its static name during static initialisation, so the
 * class registry can make it by name, and archives nothing beyond the base room's block.
 */
#include "game/SpyGame/Rooms/CRoomInventory.h"

#include "game/SpyGame/Rooms/RoomClassRegistry.h"

#include "umbr/kernel/aSerializeChild.h"

namespace {

const bool registeredCRoomInventory = GetRoomClassRegistry().Register(CRoomInventory::GetClassStaticName(), &CRoomInventory::Create);

} // namespace

std::unique_ptr<CRoomBase> CRoomInventory::Create() { return std::make_unique<CRoomInventory>(); }

void CRoomInventory::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
}
