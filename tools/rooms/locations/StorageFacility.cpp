// The storage facility "StorageFacility" (data folder _Locations/Rooms/StorageFacility/),
// opened from the Hall's STORE door (HallTiles.cpp): the wooden hand, the
// necklace and the oil can picked from the floor and put in their places, and
// the metal box that answers every click with its text. The inventory
// pictures of the hand and the oil can are HallTiles.cpp's; the necklace
// shares the storage robot's.
//
// Pictures (room pixels):
//   storage_bg       0,   0  1024 x 630  shelves and the floor
//   hall_door       24, 200   100 x 200  HallDoor, back to the Hall
//   tiara          200, 110   120 x  90  #M_TIARA, the tiara's stand
//   crate_2761     340, 110   100 x  90  #M_2761, the crate beside it
//   tiara_necklace 200, 110   120 x  90  CN_TIARA, the necklace on the stand (shown)
//   mouth_half     780, 150   140 x 120  MOUTH_HALF, the mask's stiff mouth
//   mouth_oiled    780, 150   140 x 120  CN_MOUTH, the mouth oiled (shown)
//   box_metal      560, 380   160 x 110  BOX_METAL, its text on every click
//   box_open       560, 380   160 x 110  BOX_METAL_OPEN, the box open and empty in its
//                                        place once all three are in place (shown)
//   box_click      690, 392    20 x  20  BOX_METAL_CLICK, the latch tried (shown)
//   hand_slot      600, 300    80 x  70  #M_WOOD_HAND, the hand's place on the box
//   hand_placed    600, 300    80 x  70  CN_METALBOX, the hand in place (shown)
//   wood_hand      150, 480    80 x  50  WoodHand (WOOD_HAND)
//   necklace       260, 480    80 x  50  Necklace (NECKLACE)
//   oil_can        370, 480    80 x  50  OilCan (MASLENKA)
//   all_done       500, 520   300 x  36  ALL_DONE, all three in place (shown)
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/StorageFacility/";

imagegen::Picture Storage()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF5A5E64, 0xFF3A3C40, 430, "STORAGE FACILITY");
    for (int y = 100; y < 400; y += 100)
        imagegen::FillRect(p, 160, y + 90, 820, 8, 0xFF7A6A50); // the shelves
    return p;
}

imagegen::Picture Hand(int w, int h, uint32_t back)
{
    imagegen::Picture p = imagegen::Blank(w, h, back);
    imagegen::FillEllipse(p, w / 2, h * 2 / 3, w / 4, h / 4, 0xFFB08050);
    for (int i = 0; i < 4; ++i)
        imagegen::FillRect(p, w / 4 + i * w / 8, h / 6, w / 12, h / 2, 0xFFB08050);
    return p;
}

imagegen::Picture Necklace(int w, int h, uint32_t back)
{
    imagegen::Picture p = imagegen::Blank(w, h, back);
    for (int i = 0; i < 9; ++i)
        imagegen::FillEllipse(p, w / 6 + i * w * 2 / 27, h / 3 + (i < 5 ? i : 8 - i) * h / 12, 3, 3, 0xFFF0E8D0);
    return p;
}

imagegen::Picture OilCan(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillRect(p, w / 4, h / 3, w / 2, h * 2 / 3 - 2, 0xFFC03020);
    imagegen::DrawLine(p, w * 3 / 4, h / 3, w - 4, 4, 0xFF303030);
    return p;
}

imagegen::Picture Mouth(uint32_t lips)
{
    imagegen::Picture p = PlatePicture(140, 120, 0xFFD8C8A8, "");
    imagegen::FillEllipse(p, 70, 70, 45, 18, lips);
    imagegen::FillRect(p, 30, 68, 80, 4, 0xFF302018);
    return p;
}

// The metal box with its lid thrown back: the lid's edge along the top, the
// empty inside dark, OPEN on its front.
imagegen::Picture OpenBox()
{
    constexpr uint32_t Metal = 0xFF8890A0;
    imagegen::Picture p = PlatePicture(160, 110, Metal, "");
    imagegen::FillRect(p, 2, 2, 156, 10, 0xFF5A606C);
    imagegen::FillRect(p, 12, 18, 136, 50, 0xFF181A1E);
    const std::string label = "OPEN";
    screengen::DrawLabel(p, (160 - screengen::LabelWidth(label, 2)) / 2, 80, 2, label, LabelInk(Metal));
    return p;
}

std::vector<Output> StorageFacilityFiles()
{
    return {
        {Folder + "Images/storage_bg.png", Png(Storage())},
        {Folder + "Images/hall_door.png", Png(PlatePicture(100, 200, 0xFF6A4A2A, "HALL"))},
        {Folder + "Images/tiara.png", Png(PlatePicture(120, 90, 0xFF8A7AA0, "TIARA"))},
        {Folder + "Images/crate_2761.png", Png(PlatePicture(100, 90, 0xFF9A7A4A, "2761"))},
        {Folder + "Images/tiara_necklace.png", Png(Necklace(120, 90, 0xFF8A7AA0))},
        {Folder + "Images/mouth_half.png", Png(Mouth(0xFF8A5040))},
        {Folder + "Images/mouth_oiled.png", Png(Mouth(0xFFE07050))},
        {Folder + "Images/box_metal.png", Png(PlatePicture(160, 110, 0xFF8890A0, "BOX"))},
        {Folder + "Images/box_open.png", Png(OpenBox())},
        {Folder + "Images/box_click.png", Png(imagegen::Blank(20, 20, 0xFFF0D040))},
        {Folder + "Images/hand_slot.png", Png(PlatePicture(80, 70, 0xFF505860, "HAND"))},
        {Folder + "Images/hand_placed.png", Png(Hand(80, 70, 0xFF505860))},
        {Folder + "Images/wood_hand.png", Png(Hand(80, 50, 0x00000000))},
        {Folder + "Images/necklace.png", Png(Necklace(80, 50, 0xFF50485A))}, // on its cloth
        {Folder + "Images/oil_can.png", Png(OilCan(80, 50))},
        {Folder + "Images/all_done.png", Png(PlatePicture(300, 36, 0xFF2A7A3A, "ALL IN PLACE - BOX OPEN"))},
    };
}

const bool registered = RegisterRoom("StorageFacility", &StorageFacilityFiles);

} // namespace

} // namespace roomgen
