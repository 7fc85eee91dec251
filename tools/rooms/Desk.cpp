// The Desk, a close-up of the Study's desk (data folder _Locations/CloseUps/Desk/).
//
// Click targets and pictures (close-up pixels, 600 x 400):
//   box_closed  240, 160  120 x  80   image: its lock at 94, 40 (14 x 18), scratched around
//   box_open    240, 130  120 x 110   image (the same box with its lid up)
//   newspaper    30, 275  110 x  90   image, opens the Crossword
#include "RoomGen.h"

#include "ScreenGen.h"

#include <array>

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/Desk/";
constexpr int Width = 600;
constexpr int Height = 400;

imagegen::Picture Background()
{
    imagegen::Picture p = imagegen::Blank(Width, Height, 0xFF8A5A2A);
    for (int y = 12; y < Height; y += 24)
        imagegen::DrawLine(p, 0, y, Width - 1, y + 6, 0xFF7A4E24); // grain
    screengen::DrawLabel(p, 12, 12, 3, "DESK", 0xFFF0E0C0);
    return p;
}

// The locked box: its brass lock at the right of its front, scratched around.
imagegen::Picture BoxClosed()
{
    constexpr uint32_t Brass = 0xFFD0A020, Scratch = 0xFFB8C8E0;
    imagegen::Picture p = imagegen::Blank(120, 80, 0x00000000);
    Plate(p, 0, 0, 120, 80, 0xFF2A4A7A, "BOX");
    imagegen::FillRect(p, 0, 20, 120, 4, 0xFF202020); // lid line
    imagegen::FillRect(p, 94, 40, 14, 18, Brass);
    imagegen::FillEllipse(p, 101, 46, 2, 2, 0xFF202020); // the keyhole
    imagegen::FillRect(p, 100, 47, 3, 6, 0xFF202020);
    for (const auto& [x0, y0, x1, y1] : {std::array{88, 36, 93, 42}, {110, 36, 105, 43}, {89, 62, 95, 57},
                                         {111, 63, 106, 56}, {86, 49, 92, 51}})
        imagegen::DrawLine(p, x0, y0, x1, y1, Scratch);
    return p;
}

imagegen::Picture BoxOpen()
{
    imagegen::Picture p = imagegen::Blank(120, 110, 0x00000000);
    imagegen::FillRect(p, 8, 0, 104, 30, 0xFF3A5A8A); // lid, up
    Plate(p, 0, 30, 120, 80, 0xFF2A4A7A, "OPEN");
    return p;
}

// The newspaper (x 20-150, y 260-380 of the close-up) that opens the Crossword.
imagegen::Picture Newspaper()
{
    imagegen::Picture p = imagegen::Blank(110, 90, 0xFF909090);
    imagegen::FillRect(p, 1, 1, 108, 88, 0xFFE8E4D8);
    screengen::DrawLabel(p, 8, 6, 2, "NEWS", 0xFF202020);
    for (int y = 30; y < 84; y += 8)
        imagegen::DrawLine(p, 8, y, 56, y, 0xFF808080);
    // The crossword's corner.
    for (int i = 0; i <= 4; ++i) {
        imagegen::DrawLine(p, 64 + 10 * i, 30, 64 + 10 * i, 70, 0xFF202020);
        imagegen::DrawLine(p, 64, 30 + 10 * i, 104, 30 + 10 * i, 0xFF202020);
    }
    return p;
}

} // namespace

std::vector<Output> DeskFiles()
{
    return {
        {Folder + "Images/desk_bg.png", Png(Background())},
        {Folder + "Images/box_closed.png", Png(BoxClosed())},
        {Folder + "Images/box_open.png", Png(BoxOpen())},
        {Folder + "Images/newspaper.png", Png(Newspaper())},
    };
}

} // namespace roomgen
