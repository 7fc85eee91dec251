// The inventory room "Inventory" (data folder _Locations/Global/Inventory/).
//
// Pictures (room pixels):
//   inventory_bg  0, 0  1024 x 120   the strip behind the slots
#include "RoomGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Global/Inventory/";

imagegen::Picture Strip()
{
    imagegen::Picture p = imagegen::Blank(RoomWidth, 120, 0xFF282830);
    for (int i = 0; i < 8; ++i)
        imagegen::FillRect(p, 96 + i * 104, 20, 80, 80, 0xFF404050);
    return p;
}

} // namespace

std::vector<Output> InventoryFiles() { return {{Folder + "Images/inventory_bg.png", Png(Strip())}}; }

} // namespace roomgen
