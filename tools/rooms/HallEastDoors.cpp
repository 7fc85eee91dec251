// The Hall's doors in its column x 630-700, y 100-290 (Hall pixels), each a
// 70 x 60 picture labelled with the room it opens:
//   hall_compare  630, 100  opens "Compare" (the photo comparison)
//   hall_lockpick 630, 163  opens "LockPick" (the pin lock)
//   hall_labels   630, 226  opens "LabelIdentification" (the decanting table)
// Below it, 70 x 45:
//   hall_sawmill  630, 292  the door to the saw mill's yard "SawMillExteriorCE"
//   hall_mill_logs     630, 345  the door to the mill's log yard "SawMillLogs"
//   hall_mill_workshop 630, 398  the door to the mill's workshop "SawMillWorkshop"
// With the inventory pictures of the saw mill's clothes, gas can, matches and
// the workshop's hand saw.
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/Hall/";
const std::string InventoryFolder = "_Locations/Global/Inventory/";

// A small monitor with the room's name on its screen.
imagegen::Picture Door(const std::string& label, uint32_t screen)
{
    imagegen::Picture p = imagegen::Blank(70, 60, 0xFF303840);
    imagegen::FillRect(p, 4, 4, 62, 40, screen);
    imagegen::FillRect(p, 30, 44, 10, 8, 0xFF202830);
    screengen::DrawLabel(p, 35 - screengen::LabelWidth(label, 1) / 2, 20, 1, label, 0xFFF0F0F0);
    return p;
}

// A piece of the saw mill's clothes; the bloody ones with red stains.
imagegen::Picture Clothes(uint32_t fill, const std::string& label, bool bloody)
{
    imagegen::Picture p = SmallPlatePicture(50, 50, fill, label);
    if (bloody) {
        imagegen::FillEllipse(p, 14, 12, 9, 6, 0xFF9A1010);
        imagegen::FillEllipse(p, 36, 38, 8, 7, 0xFF9A1010);
    }
    return p;
}

} // namespace

std::vector<Output> HallEastDoorsFiles()
{
    return {
        {Folder + "Images/hall_compare.png", Png(Door("COMPARE", 0xFF2A5A8A))},
        {Folder + "Images/hall_lockpick.png", Png(Door("LOCKPICK", 0xFF8A6A2A))},
        {Folder + "Images/hall_labels.png", Png(Door("LABELS", 0xFF6A2A8A))},
        {Folder + "Images/hall_sawmill.png", Png(SmallPlatePicture(70, 45, 0xFF7A5030, "SAW MILL"))},
        {Folder + "Images/hall_mill_logs.png", Png(SmallPlatePicture(70, 45, 0xFF5A6A3A, "LOG YARD"))},
        {Folder + "Images/hall_mill_workshop.png", Png(SmallPlatePicture(70, 45, 0xFF6A5440, "WORKSHOP"))},
        {InventoryFolder + "Images/pants_mill_inv.png", Png(Clothes(0xFF3A4A7A, "PANTS", false))},
        {InventoryFolder + "Images/shirt_mill_inv.png", Png(Clothes(0xFFB0B0A0, "SHIRT", false))},
        {InventoryFolder + "Images/shoes_mill_inv.png", Png(Clothes(0xFF5A3A20, "SHOES", false))},
        {InventoryFolder + "Images/pants_mill_blood_inv.png", Png(Clothes(0xFF3A4A7A, "PANTS", true))},
        {InventoryFolder + "Images/shirt_mill_blood_inv.png", Png(Clothes(0xFFB0B0A0, "SHIRT", true))},
        {InventoryFolder + "Images/shoes_mill_blood_inv.png", Png(Clothes(0xFF5A3A20, "SHOES", true))},
        {InventoryFolder + "Images/gas_can9_inv.png", Png(PlatePicture(40, 50, 0xFFC02020, "GAS"))},
        {InventoryFolder + "Images/matches_mill_inv.png", Png(SmallPlatePicture(44, 26, 0xFFD0B050, "MATCH"))},
        {InventoryFolder + "Images/hand_saw_inv.png", Png(SmallPlatePicture(60, 30, 0xFFB0B8C0, "SAW"))},
    };
}

} // namespace roomgen
