#pragma once
// The storage robot's parts and finds as the inventory shows them.
#include "RoomGen.h"

namespace roomgen {

// Pictures below "_Locations/Global/Inventory/Images/": the chain, gear,
// rubber band and claw, the necklace and the storage plan; the storage
// console's ledger and oil lamp.
std::vector<Output> StorageRobotInventoryFiles();

} // namespace roomgen
