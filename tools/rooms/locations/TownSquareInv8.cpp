// The location "TownSquareInv8" (data folder _Locations/Rooms/TownSquareInv8/):
// the town square in a later chapter, at dusk: the luminol and the test kit handed over on the first visit.
//
// Room pixels = screen pixels:
//   square_bg     0,  0  1024 x 630  the square
//   to_hall     950, 20    70 x  50  back to the Hall
// The Hall's door: tools/rooms/HallCars.cpp.
#include "RoomGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/TownSquareInv8/";

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF3A4060, 0xFF6A6058, 280, "TOWN SQUARE 8");
    imagegen::FillEllipse(p, 820, 90, 30, 30, 0xFFE8E0B0); // the moon
    return p;
}

std::vector<Output> SquareFiles()
{
    const std::string list = "square_bg.png 0565 8888\nto_hall.png 8888 8888\n";
    return {{Folder + "Images/square_bg.png", Png(Background())},
            {Folder + "Images/to_hall.png", Png(PlatePicture(70, 50, 0xFF604830, "HALL"))},
            {Folder + "Images/_images.list", std::vector<uint8_t>(list.begin(), list.end())}};
}

const bool registered = RegisterRoom("TownSquareInv8", &SquareFiles);

} // namespace

} // namespace roomgen
