// The Hall, the investigation's first room (data folder _Locations/Rooms/Hall/).
//
// Click targets and pictures (room pixels, 1024 x 630):
//   door      820, 200  120 x 240   image; leads to the Study
//   lamp      120, 180   48 x  64   animation of 4 frames (lamp_sheet)
//   sign      400,  40  224 x  48   text object (objects.ini), StringID hall_sign
//   @stairs    20, 120   80 x 380   plain hotspot; leads to the Attic
//   @stairs_done 20, 120 80 x 380   plain hotspot in its place once the Attic is done
//   dust      512, 330              auto particles ("Particles/dust.psys")
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/Hall/";

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF6A5A48, 0xFF4A3828, 470, "HALL");
    // Stairs up on the left, a rug in the middle.
    for (int i = 0; i < 8; ++i)
        imagegen::FillRect(p, 20, 120 + i * 44, 80 - i * 6, 40, 0xFF8A7058);
    imagegen::FillEllipse(p, 512, 540, 220, 50, 0xFF7A2A2A);
    return p;
}

imagegen::Picture Door()
{
    imagegen::Picture p = imagegen::Blank(120, 240, 0xFF5A3A1A);
    imagegen::FillRect(p, 10, 10, 100, 220, 0xFF7A4E24);
    imagegen::FillEllipse(p, 96, 124, 6, 6, 0xFFE0C040); // knob
    screengen::DrawLabel(p, 16, 30, 3, "STUDY", 0xFFF0E0C0);
    return p;
}

// Four frames of 48 x 64: the lamp's body stays, its flame flickers.
imagegen::Picture LampSheet()
{
    imagegen::Picture p = imagegen::Blank(4 * 48, 64, 0x00000000);
    const int flame[4] = {14, 18, 22, 18};
    for (int f = 0; f < 4; ++f) {
        const int x = f * 48;
        imagegen::FillRect(p, x + 16, 40, 16, 24, 0xFF404048);        // body
        imagegen::FillRect(p, x + 12, 36, 24, 4, 0xFF606070);         // rim
        imagegen::FillEllipse(p, x + 24, 36 - flame[f] / 2, 6, flame[f] / 2, 0xFFFFC030);
        imagegen::FillEllipse(p, x + 24, 36 - flame[f] / 3, 3, flame[f] / 4, 0xFFFFF0A0);
    }
    return p;
}

} // namespace

std::vector<Output> HallFiles()
{
    return {
        {Folder + "Images/hall_bg.png", Png(Background())},
        {Folder + "Images/door.png", Png(Door())},
        {Folder + "Images/lamp_sheet.png", Png(LampSheet())},
    };
}

} // namespace roomgen
