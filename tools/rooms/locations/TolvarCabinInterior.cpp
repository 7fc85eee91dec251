// The cabin "TolvarCabinInterior" (data folder _Locations/Rooms/TolvarCabinInterior/),
// a stand-in location of plain items: the way back to the Hall, the hammer,
// and the floor safe under a loose cover, both opening the floor safe's
// close-up (TolvarCabinInteriorLockBox.cpp draws the hammer's inventory picture).
//
// Pictures (room pixels):
//   cabin_bg       0,   0  1024 x 630  log walls and the floor
//   hall_door     24, 200   100 x 200  HallDoor, back to the Hall
//   floor_safe   420, 440   180 x 110  #M_FLOORSAFE, the safe's hole: opens the close-up
//   loose_cover  420, 440   180 x 110  LOOSE_COVER, over it until the nail is pulled;
//                                      opens the close-up too
//   hammer       760, 480    80 x  80  Hammer (HAMMER)
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/TolvarCabinInterior/";

imagegen::Picture Cabin()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF6A4A2A, 0xFF4A3220, 400, "TOLVAR CABIN");
    for (int y = 80; y < 400; y += 40)
        imagegen::FillRect(p, 0, y, RoomWidth, 4, 0xFF3A2614); // the logs
    return p;
}

imagegen::Picture Hammer()
{
    imagegen::Picture p = imagegen::Blank(80, 80, 0x00000000);
    imagegen::FillRect(p, 36, 20, 8, 60, 0xFF8A5A2A);
    imagegen::FillRect(p, 14, 4, 52, 20, 0xFF606870);
    return p;
}

std::vector<Output> CabinFiles()
{
    return {
        {Folder + "Images/cabin_bg.png", Png(Cabin())},
        {Folder + "Images/hall_door.png", Png(PlatePicture(100, 200, 0xFF6A4A2A, "HALL"))},
        {Folder + "Images/floor_safe.png", Png(PlatePicture(180, 110, 0xFF303438, "SAFE"))},
        {Folder + "Images/loose_cover.png", Png(PlatePicture(180, 110, 0xFF8A6A40, "COVER"))},
        {Folder + "Images/hammer.png", Png(Hammer())},
    };
}

const bool registered = RegisterRoom("TolvarCabinInterior", &CabinFiles);

} // namespace

} // namespace roomgen
