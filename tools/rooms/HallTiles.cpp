// The Hall's column of doors to the intercom, the window lock, the storage
// room's keypad, the cabin, the close-ups worked with tools and (apart, on the
// right) the storage facility (data folder _Locations/Rooms/Hall/), with the intercom's note
// and the hairpin, and the inventory pictures of the pin and of the tools and
// finds of the cabin and the close-ups worked with tools, and of the storage
// facility's wooden hand and oil can.
//
// Click targets (room pixels, 1024 x 630):
//   hall_intercom  255, 102   70 x 42  opens the close-up Intercom (the Hall's
//                                     wall shows at (300, 100) above it)
//   intercom_note  255, 148   70 x 26  the flat's number, # 4 1 7
//   hall_window    255, 178   70 x 44  opens the puzzle WindowLock
//   hall_pin       330, 512   44 x 22  the hairpin on the rug, picked as "PIN"
//   bench_door     291, 224   34 x 20  opens the close-up SawMillBench
//   hall_storage   255, 246   70 x 22  opens the close-up StorageRoomLock
//   candy_door     255, 270   34 x 20  opens the close-up CandyMashine
//   patch_door     291, 270   34 x 20  opens the close-up HolePatched
//   cabin_door     255, 292   34 x 26  the door to the cabin TolvarCabinInterior
//   pipe_door      291, 292   34 x 26  opens the puzzle TailPipe
//   storage_facility_door
//                  945, 240   70 x 60  the door to the storage facility StorageFacility
#include "RoomGen.h"

#include "ScreenGen.h"
#include "ToolPictures.h"

#include <algorithm>

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/Hall/";
const std::string InventoryFolder = "_Locations/Global/Inventory/";

// The note: the flat's number after a drawn hash (the letters have none).
imagegen::Picture Note()
{
    imagegen::Picture p = imagegen::Blank(70, 26, 0xFFF0E8C8);
    for (int i : {0, 1}) {
        imagegen::FillRect(p, 9 + 5 * i, 5, 2, 16, 0xFF302010);
        imagegen::FillRect(p, 6, 9 + 5 * i, 14, 2, 0xFF302010);
    }
    screengen::DrawLabel(p, 26, 6, 2, "417", 0xFF302010);
    return p;
}

} // namespace

std::vector<Output> HallTilesFiles()
{
    return {{Folder + "Images/hall_intercom.png", Png(SmallPlatePicture(70, 42, 0xFF3A4A5A, "INTERCOM"))},
            {Folder + "Images/intercom_note.png", Png(Note())},
            {Folder + "Images/hall_window.png", Png(SmallPlatePicture(70, 44, 0xFF5A4A2A, "WINDOW"))},
            {Folder + "Images/hall_pin.png", Png(HairpinPicture(44, 22))},
            {Folder + "Images/hall_storage.png", Png(SmallPlatePicture(70, 22, 0xFF4A3A5A, "STORAGE"))},
            {Folder + "Images/cabin_door.png", Png(SmallPlatePicture(34, 26, 0xFF6A4A2A, "CABIN"))},
            {Folder + "Images/bench_door.png", Png(SmallPlatePicture(34, 20, 0xFF7A5A36, "BENCH"))},
            {Folder + "Images/candy_door.png", Png(SmallPlatePicture(34, 20, 0xFFB03040, "CANDY"))},
            {Folder + "Images/patch_door.png", Png(SmallPlatePicture(34, 20, 0xFF7A6A4A, "PATCH"))},
            {Folder + "Images/pipe_door.png", Png(SmallPlatePicture(34, 26, 0xFF505050, "PIPE"))},
            {Folder + "Images/storage_facility_door.png", Png(SmallPlatePicture(70, 60, 0xFF5A5E64, "FACILITY"))},
            {InventoryFolder + "Images/pin_inv.png", Png(HairpinPicture(60, 32))},
            {InventoryFolder + "Images/pencil_mill_inv.png", Png(ToolPicture(60, 48, 0xFF303030, "PEN"))},
            {InventoryFolder + "Images/awli_inv.png", Png(ToolPicture(60, 48, 0xFF808890, "AWL"))},
            {InventoryFolder + "Images/fibers_inv.png", Png(FibersPicture(60, 40))},
            {InventoryFolder + "Images/quarter_inv.png", Png(QuarterPicture(40))},
            {InventoryFolder + "Images/wood_hand_inv.png", Png(SmallPlatePicture(60, 48, 0xFFB08050, "HAND"))},
            {InventoryFolder + "Images/maslenka_inv.png", Png(SmallPlatePicture(60, 48, 0xFFC03020, "OIL"))},
            {InventoryFolder + "Images/necklace_tiara_inv.png", Png(SmallPlatePicture(60, 48, 0xFFD0B040, "NECKLACE"))}};
}

} // namespace roomgen
