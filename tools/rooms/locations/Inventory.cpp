// The inventory room "Inventory" (data folder _Locations/Global/Inventory/); the
// Vase's pieces as the inventory shows them are drawn by Vase.cpp.
//
// Pictures (room pixels):
//   inventory_bg  0, 0  1024 x 120   the strip behind the slots
//   key_inv       0, 0    64 x  32   the Attic's key as the inventory shows it
//   flash_inv, rope_inv, electric_saw_inv, roll_up_inv, hooks_inv, ladder_inv
//                 0, 0    64 x  32   the cave mazes' things
#include "CarInterior.h"
#include "RoomGen.h"
#include "StorageRobot.h"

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
        // What the cave mazes use.
        {Folder + "Images/flash_inv.png", Png(PlatePicture(64, 32, 0xFFB0A020, "FLASH"))},
        {Folder + "Images/rope_inv.png", Png(PlatePicture(64, 32, 0xFFC8A870, "ROPE"))},
        {Folder + "Images/electric_saw_inv.png", Png(PlatePicture(64, 32, 0xFFB03020, "SAW"))},
        {Folder + "Images/roll_up_inv.png", Png(PlatePicture(64, 32, 0xFF3A6AA0, "ROLL"))},
        {Folder + "Images/hooks_inv.png", Png(PlatePicture(64, 32, 0xFF707880, "HOOKS"))},
        {Folder + "Images/ladder_inv.png", Png(PlatePicture(64, 32, 0xFF9A7A4A, "LADDER"))},
    };
    for (Output& file : CarInventoryFiles())
        files.push_back(std::move(file));
    for (Output& file : StorageRobotInventoryFiles())
        files.push_back(std::move(file));
    return files;
}

const bool registered = RegisterRoom("Inventory", &InventoryFiles);

} // namespace

} // namespace roomgen
