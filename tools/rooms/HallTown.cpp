// The Hall's doors to the town's locations (see locations/TownSquare.cpp and
// locations/HillcrestCemetery.cpp), stacked in the Hall's column at x 705,
// the fourth chapter's square in the Hall's column at x 945 (see
// locations/TownSquareInv4.cpp), and the town square's inventory pictures.
//
// Hall (_Locations/Rooms/Hall/Images/, room pixels):
//   town_door       705, 100  70 x 60  the door "Town square" (TownSquareDoor)
//   cemetery_door   705, 170  70 x 60  the door "Cemetery" (CemeteryDoor)
//   dumpster_door   705, 240  70 x 40  the door "Dumpster" (DumpsterDoor)
//   shop_door       705, 285  70 x 40  the door "Mechanic's shop" (MechanicsShopDoor)
//   store_door      705, 330  70 x 40  the door "General store" (GeneralStoreDoor)
//   square4_door    945, 380  70 x 60  the door "Town square (ch. 4)" (Square4Door)
// Inventory (_Locations/Global/Inventory/Images/, 48 x 48): hammer_inv2_inv,
// apples_inv, lighting_manual_inv, square_paper_inv, cup_piece1_inv ..
// cup_piece3_inv, stick_inv, hose_coil_inv (the square's own hose).
#include "RoomGen.h"

#include "ScreenGen.h"
#include "ToolPictures.h"

#include <tuple>

namespace roomgen {

namespace {

// The name stays over the foot's strip (18 rows), where the Hall's DONE band goes.
imagegen::Picture SmallLabelPlate(int w, int h, uint32_t fill, const std::string& label)
{
    imagegen::Picture p = PlatePicture(w, h, fill, "");
    const int y = h >= 60 ? (h - 7) / 2 : (h - 18 - 7) / 2 + 1;
    screengen::DrawLabel(p, (w - screengen::LabelWidth(label, 1)) / 2, y, 1, label, 0xFFF8F8F8);
    return p;
}

} // namespace

std::vector<Output> HallTownFiles()
{
    const std::string hall = "_Locations/Rooms/Hall/Images/", inventory = "_Locations/Global/Inventory/Images/";
    std::vector<Output> files = {
        {hall + "town_door.png", Png(PlatePicture(70, 60, 0xFF5A7A4A, "TOWN"))},
        {hall + "cemetery_door.png", Png(SmallLabelPlate(70, 60, 0xFF4A4A6A, "CEMETERY"))},
        {hall + "dumpster_door.png", Png(SmallLabelPlate(70, 40, 0xFF3A5A3A, "DUMPSTER"))},
        {hall + "shop_door.png", Png(SmallLabelPlate(70, 40, 0xFF5A5A66, "MECHANIC"))},
        {hall + "store_door.png", Png(SmallLabelPlate(70, 40, 0xFF8A7A5A, "STORE"))},
        {hall + "square4_door.png", Png(SmallLabelPlate(70, 60, 0xFF4A6A5A, "SQUARE 4"))},
    };
    for (const auto& [name, fill, label] : {std::tuple{"hammer_inv2_inv", 0xFF7A8088u, "SQ HAM"},
                                            std::tuple{"apples_inv", 0xFFC02020u, "APL"},
                                            std::tuple{"lighting_manual_inv", 0xFF2050A0u, "MAN"},
                                            std::tuple{"square_paper_inv", 0xFFF4F0E4u, "PAP"},
                                            std::tuple{"stick_inv", 0xFF7A5020u, "STK"},
                                            std::tuple{"hose_coil_inv", 0xFF3A8A3Au, "COIL"}})
        files.push_back({inventory + name + ".png", Png(PlatePicture(48, 48, fill, label))});
    for (int n = 1; n <= 3; ++n)
        files.push_back({inventory + "cup_piece" + std::to_string(n) + "_inv.png", Png(CupPiecePicture(48, 48, n))});
    return files;
}

} // namespace roomgen
