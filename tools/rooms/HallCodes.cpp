// The Hall's doors to the laptop rooms, stacked in the column x 180-250 from
// y 100, each a small laptop labelled with its room, and the laptop rooms'
// inventory pictures.
//
// Hall (_Locations/Rooms/Hall/Images/, room pixels):
//   hall_ardelle   180, 100  70 x 60  ArdelleLaptopDoor: opens ArdelleLaptop
//   hall_restore   180, 170  70 x 60  LaptopRestoreDoor: opens LaptopRestore
// Below them the close-ups' doors, 34 x 23 each, two to a row (x 180 and 216)
// from y 234, 24 pixels apart:
//   hall_book      180, 234  HistoryBookDoor: opens HistoryBook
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

// A close-up's small door: a plate with a short label.
imagegen::Picture CloseUpDoor(const std::string& label)
{
    imagegen::Picture p = PlatePicture(34, 23, 0xFF4A3A5A, "");
    screengen::DrawLabel(p, (34 - screengen::LabelWidth(label, 1)) / 2, 8, 1, label, 0xFFF0F0F0);
    return p;
}

struct CloseUpDoorPicture {
    const char* file;
    const char* label;
};
const CloseUpDoorPicture CloseUpDoors[] = {{"hall_book", "BOOK"}};

} // namespace

std::vector<Output> HallCodesFiles()
{
    imagegen::Picture key = imagegen::Blank(40, 40, 0xFF909090);
    imagegen::FillRect(key, 2, 2, 36, 34, 0xFFE0E0E0);
    screengen::DrawLabel(key, 14, 10, 2, "M", 0xFF202020);
    std::vector<Output> files = {{HallFolder + "Images/hall_ardelle.png", Png(LaptopDoor("ARDELLE"))},
            {HallFolder + "Images/hall_restore.png", Png(LaptopDoor("KEYBOARD"))},
            {InventoryFolder + "Images/nkey_13_inv.png", Png(key)},
            {InventoryFolder + "Images/notebook_inv.png", Png(PlatePicture(60, 40, 0xFF303438, "LAPTOP"))}};
    for (const CloseUpDoorPicture& door : CloseUpDoors)
        files.push_back({HallFolder + "Images/" + door.file + ".png", Png(CloseUpDoor(door.label))});
    return files;
}

} // namespace roomgen
