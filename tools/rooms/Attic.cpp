// The Attic, a hidden-object scene (data folder _Locations/Rooms/Attic/).
//
// Click targets and pictures (room pixels, 1024 x 630):
//   ladder  60, 280   80 x 320   image; leads back to the Hall
//   key    600, 520   48 x  24   image with an icon form (key_icon, 32 x 32)
//   coin   300, 470   24 x  24   image
// Vase (_Locations/Puzzles/Vase/Images/): key 700, 520 48 x 24, the attic's key
//   put down beside the pedestal while the pieces are worked on.
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/Attic/";

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF4A4238, 0xFF5A4A30, 440, "ATTIC");
    // Roof beams and a few crates.
    for (int i = 0; i < 5; ++i)
        imagegen::FillTriangle(p, 200 * i + 100, 0, 200 * i + 60, 60, 200 * i + 140, 60, 0xFF3A3228);
    // The name over the beams, not under them.
    screengen::DrawLabel(p, TitleX, TitleY, 4, "ATTIC", LabelInk(0xFF4A4238));
    // Clear of the list of things to find, which stands over the right edge.
    imagegen::FillRect(p, 700, 380, 120, 90, 0xFF7A6040);
    imagegen::FillRect(p, 590, 400, 90, 70, 0xFF6A5030);
    return p;
}

imagegen::Picture Ladder()
{
    imagegen::Picture p = imagegen::Blank(80, 320, 0x00000000);
    imagegen::FillRect(p, 0, 0, 10, 320, 0xFF9A7A4A);
    imagegen::FillRect(p, 70, 0, 10, 320, 0xFF9A7A4A);
    for (int y = 20; y < 320; y += 40)
        imagegen::FillRect(p, 10, y, 60, 8, 0xFFB08A50);
    return p;
}

imagegen::Picture Key(int width, int height)
{
    imagegen::Picture p = imagegen::Blank(width, height, 0x00000000);
    const int r = height / 2 - 1;
    imagegen::FillEllipse(p, r + 1, height / 2, r, r, 0xFFD0A020);
    imagegen::FillEllipse(p, r + 1, height / 2, r / 3, r / 3, 0x00000000);
    imagegen::FillRect(p, 2 * r, height / 2 - 2, width - 2 * r, 4, 0xFFD0A020);
    imagegen::FillRect(p, width - 6, height / 2, 4, height / 4 + 2, 0xFFD0A020);
    return p;
}

imagegen::Picture KeyIcon()
{
    imagegen::Picture p = imagegen::Blank(32, 32, 0xFF303848);
    imagegen::FillEllipse(p, 10, 16, 7, 7, 0xFFD0A020);
    imagegen::FillRect(p, 16, 14, 14, 4, 0xFFD0A020);
    return p;
}

imagegen::Picture Coin()
{
    imagegen::Picture p = imagegen::Blank(24, 24, 0x00000000);
    imagegen::FillEllipse(p, 12, 12, 11, 11, 0xFFC0C0C8);
    imagegen::FillEllipse(p, 12, 12, 7, 7, 0xFFA0A0A8);
    return p;
}

} // namespace

std::vector<Output> AtticFiles()
{
    return {
        {Folder + "Images/attic_bg.png", Png(Background())},
        {Folder + "Images/ladder.png", Png(Ladder())},
        {Folder + "Images/key.png", Png(Key(48, 24))},
        {Folder + "Images/key_icon.png", Png(KeyIcon())},
        {Folder + "Images/coin.png", Png(Coin())},
        // The key as it lies beside the Vase puzzle's pedestal.
        {"_Locations/Puzzles/Vase/Images/key.png", Png(Key(48, 24))},
    };
}

} // namespace roomgen
