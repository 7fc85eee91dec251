// The Hall's column of the rest-stop cars (room pixels, Hall 1024 x 630):
//   car_noemie_door  330, 100  70 x 60  door into RestStopCarInteriorNoemie
//   car_velora_door  330, 165  70 x 60  door into RestStopCarInteriorVelora
//   test_kit         330, 230  34 x 30  picked as TEST_KIT
//   fabric_sample    366, 230  34 x 30  picked as FABRIC_SAMPLE
//   hall_screwdriver 330, 265  70 x 24  a plate "SCR" with a small screwdriver, picked as SCREWDRIVER_INV2
// The kit, the fabric and the screwdriver wear the striped frame of things to take.
//   panel2_door      344, 298  70 x 40  opens the second lighting panel (LightingPanelInv3), clear of the STONE
//   square5_door     344, 342  34 x 38  door into TownSquareInv5
//   square8_door     380, 342  34 x 38  door into TownSquareInv8
//   library_door     945, 100  70 x 60  door into LibraryMainScene
//   lighthouse_door  945, 170  70 x 60  door into LighthouseDoor
// The inventory pictures of the screwdriver, the luminol, the library's desk
// bell and the lighthouse's flyer, screwdriver and key; the town square's lighting panel
// box (20, 220 70 x 70, above the restore list; opens LightingPanel; its glint
// at the middle, 55, 255, while the manual is held) and lamps (24 x 24, shown while
// their columns are lit): LIGHT_LEFT 220, 140; LIGHT1..5 at x 270, 320, 370,
// 420, 470; LIGHT_RIGHT 520, 140.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "ToolPictures.h"

namespace roomgen {

namespace {

// A door plate with the room's name in three short lines.
imagegen::Picture CarDoor(const std::string& who, uint32_t fill)
{
    imagegen::Picture p = imagegen::Blank(70, 60, 0xFF202020);
    imagegen::FillRect(p, 2, 2, 66, 56, fill);
    // The lines stay over the foot's strip, where the Hall's DONE band goes.
    int y = 6;
    for (const std::string& line : {std::string("REST"), std::string("CAR"), who}) {
        screengen::DrawLabel(p, (70 - screengen::LabelWidth(line, 1)) / 2, y, 1, line, 0xFFF8F8F8);
        y += 12;
    }
    return p;
}

imagegen::Picture PanelDoor()
{
    imagegen::Picture p = imagegen::Blank(70, 40, 0xFF202020);
    imagegen::FillRect(p, 2, 2, 66, 36, 0xFF505860);
    // One line over the foot's strip, where the Hall's DONE band goes.
    screengen::DrawLabel(p, (70 - screengen::LabelWidth("PANEL 2", 1)) / 2, 8, 1, "PANEL 2", 0xFFF8F8F8);
    return p;
}

// The screwdriver to take: a small one on a plate named "SCR", as the
// Hall's other finds are plates with their names, in their frame.
imagegen::Picture HallCarsScrewdriverPlate()
{
    constexpr uint32_t Handle = 0xFFF0C020, Grip = 0xFF202020, Steel = 0xFFC0C8D8;
    imagegen::Picture p = imagegen::Blank(70, 24, 0xFF202020);
    imagegen::FillRect(p, 2, 2, 66, 20, 0xFF2E3E5A);
    imagegen::FillRect(p, 5, 6, 18, 12, Grip);
    imagegen::FillRect(p, 6, 7, 16, 10, Handle);
    for (int x = 9; x < 21; x += 5)
        imagegen::FillRect(p, x, 7, 2, 10, Grip);
    imagegen::FillRect(p, 23, 11, 14, 3, Steel);
    imagegen::FillRect(p, 37, 9, 3, 7, Steel);
    screengen::DrawLabel(p, 44 + (24 - screengen::LabelWidth("SCR", 1)) / 2, 9, 1, "SCR", 0xFFF8F8F8);
    return p;
}

// A narrow door: two short lines.
imagegen::Picture SmallDoor(const std::string& top, const std::string& bottom)
{
    imagegen::Picture p = imagegen::Blank(34, 38, 0xFF202020);
    imagegen::FillRect(p, 2, 2, 30, 34, 0xFF5A7A4A);
    screengen::DrawLabel(p, (34 - screengen::LabelWidth(top, 1)) / 2, 6, 1, top, 0xFFF8F8F8);
    screengen::DrawLabel(p, (34 - screengen::LabelWidth(bottom, 1)) / 2, 22, 1, bottom, 0xFFF8F8F8);
    return p;
}

// A thing to take, in the frame of things to take.
imagegen::Picture HallCarsToTake(imagegen::Picture p)
{
    TakeFrame(p);
    return p;
}

imagegen::Picture Lamp()
{
    imagegen::Picture p = imagegen::Blank(24, 24, 0x00000000);
    imagegen::FillEllipse(p, 12, 12, 11, 11, 0xFFF8E070);
    imagegen::FillEllipse(p, 12, 12, 5, 5, 0xFFFFFFF0);
    return p;
}

} // namespace

std::vector<Output> HallCarsFiles()
{
    const std::string folder = "_Locations/Rooms/Hall/Images/";
    const std::string square = "_Locations/Rooms/TownSquare/Images/";
    return {{folder + "car_noemie_door.png", Png(CarDoor("NOEMIE", 0xFF3A5A7A))},
            {folder + "car_velora_door.png", Png(CarDoor("VELORA", 0xFF7A3A4A))},
            {folder + "test_kit.png", Png(HallCarsToTake(PlatePicture(34, 30, 0xFF3A7A5A, "KIT")))},
            {folder + "fabric_sample.png", Png(HallCarsToTake(PlatePicture(34, 30, 0xFF8A5AA0, "FAB")))},
            {folder + "hall_screwdriver.png", Png(HallCarsToTake(HallCarsScrewdriverPlate()))},
            {folder + "panel2_door.png", Png(PanelDoor())},
            {folder + "square5_door.png", Png(SmallDoor("SQ", "5"))},
            {folder + "square8_door.png", Png(SmallDoor("SQ", "8"))},
            {folder + "library_door.png", Png(SmallPlatePicture(70, 60, 0xFF6A4A7A, "LIBRARY"))},
            {folder + "lighthouse_door.png", Png(SmallPlatePicture(70, 60, 0xFF3A6A8A, "LIGHTHOUSE"))},
            {"_Locations/Global/Inventory/Images/screwdriver_inv2_inv.png", Png(ScrewdriverPicture(70, 24))},
            {"_Locations/Global/Inventory/Images/luminol_inv.png", Png(PlatePicture(40, 50, 0xFF3A9AB0, "LUM"))},
            {"_Locations/Global/Inventory/Images/bell_desk_inv.png", Png(SmallPlatePicture(48, 48, 0xFFD8B040, "BELL"))},
            {"_Locations/Global/Inventory/Images/flyer_inv.png", Png(SmallPlatePicture(48, 48, 0xFFE8C040, "FLYER"))},
            {"_Locations/Global/Inventory/Images/screwdriver_cr_inv.png", Png(ScrewdriverPicture(48, 24))},
            {"_Locations/Global/Inventory/Images/lighthouse_key_inv.png", Png(SmallPlatePicture(48, 48, 0xFFC89830, "LH KEY"))},
            {square + "lighting_box.png", Png(PlatePicture(70, 70, 0xFF505860, "PANEL"))},
            {square + "lamp_lit.png", Png(Lamp())}};
}

} // namespace roomgen
