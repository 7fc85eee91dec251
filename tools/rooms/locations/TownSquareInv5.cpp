// The location "TownSquareInv5" (data folder _Locations/Rooms/TownSquareInv5/):
// the town square in a later chapter, by day: the hammer, tweezers, test kit and flashlight handed over on the first visit.
//
// Room pixels = screen pixels:
//   square_bg     0,  0  1024 x 630  the square
//   to_hall     950, 20    70 x  50  back to the Hall
// The Hall's door: tools/rooms/HallCars.cpp.
#include "RoomGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/TownSquareInv5/";

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF9AB8D8, 0xFFA89880, 280, "TOWN SQUARE 5");
    imagegen::FillRect(p, 420, 330, 180, 90, 0xFF8A5A2A); // the market table
    return p;
}

std::vector<Output> SquareFiles()
{
    const std::string list = "square_bg.png 0565 8888\nto_hall.png 8888 8888\n";
    return {{Folder + "Images/square_bg.png", Png(Background())},
            {Folder + "Images/to_hall.png", Png(PlatePicture(70, 50, 0xFF604830, "HALL"))},
            {Folder + "Images/_images.list", std::vector<uint8_t>(list.begin(), list.end())}};
}

const bool registered = RegisterRoom("TownSquareInv5", &SquareFiles);

} // namespace

} // namespace roomgen
