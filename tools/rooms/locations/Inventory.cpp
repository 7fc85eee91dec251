// The inventory room "Inventory" (data folder _Locations/Global/Inventory/); the
// Vase's pieces as the inventory shows them are drawn by Vase.cpp.
//
// Pictures (room pixels):
//   inventory_bg  0, 0  1024 x 120   the strip behind the slots
//   key_inv       0, 0    64 x  32   the Attic's key as the inventory shows it
#include "CarInterior.h"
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

// A brass key lying flat: a ring bow, a shaft and two teeth, on nothing.
imagegen::Picture BrassKey()
{
    constexpr uint32_t Brass = 0xFFC89830, Shade = 0xFF8A6418;
    imagegen::Picture p = imagegen::Blank(64, 32, 0x00000000);
    imagegen::FillEllipse(p, 14, 16, 12, 12, Brass);
    imagegen::FillEllipse(p, 14, 16, 5, 5, 0x00000000);
    imagegen::FillRect(p, 24, 13, 38, 6, Brass);
    imagegen::FillRect(p, 24, 17, 38, 2, Shade);
    imagegen::FillRect(p, 48, 19, 5, 8, Brass);
    imagegen::FillRect(p, 56, 19, 5, 6, Brass);
    return p;
}

std::vector<Output> InventoryFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/inventory_bg.png", Png(Strip())},
        {Folder + "Images/key_inv.png", Png(BrassKey())},
    };
    for (Output& file : CarInventoryFiles())
        files.push_back(std::move(file));
    return files;
}

const bool registered = RegisterRoom("Inventory", &InventoryFiles);

} // namespace

} // namespace roomgen
