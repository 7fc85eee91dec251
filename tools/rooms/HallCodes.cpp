// The Hall's doors to the laptop rooms, stacked in the column x 180-250 from
// y 100, each a small laptop labelled with its room, and the laptop rooms'
// inventory pictures.
//
// Hall (_Locations/Rooms/Hall/Images/, room pixels):
//   hall_ardelle   180, 100  70 x 60  ArdelleLaptopDoor: opens ArdelleLaptop
//   hall_restore   180, 170  70 x 60  LaptopRestoreDoor: opens LaptopRestore
// Inventory (_Locations/Global/Inventory/Images/): nkey_13_inv (the laptop's
// thirteenth key), notebook_inv (the laptop taken).
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string HallFolder = "_Locations/Rooms/Hall/";
const std::string InventoryFolder = "_Locations/Global/Inventory/";

imagegen::Picture LaptopDoor(const std::string& label)
{
    imagegen::Picture p = PlatePicture(70, 60, 0xFF303438, "");
    imagegen::FillRect(p, 6, 6, 58, 30, 0xFF18284A);
    screengen::DrawLabel(p, (70 - screengen::LabelWidth(label, 1)) / 2, 42, 1, label, 0xFFF0F0F0);
    return p;
}

} // namespace

std::vector<Output> HallCodesFiles()
{
    imagegen::Picture key = imagegen::Blank(40, 40, 0xFF909090);
    imagegen::FillRect(key, 2, 2, 36, 34, 0xFFE0E0E0);
    screengen::DrawLabel(key, 14, 10, 2, "M", 0xFF202020);
    return {{HallFolder + "Images/hall_ardelle.png", Png(LaptopDoor("ARDELLE"))},
            {HallFolder + "Images/hall_restore.png", Png(LaptopDoor("KEYBOARD"))},
            {InventoryFolder + "Images/nkey_13_inv.png", Png(key)},
            {InventoryFolder + "Images/notebook_inv.png", Png(PlatePicture(60, 40, 0xFF303438, "LAPTOP"))}};
}

} // namespace roomgen
