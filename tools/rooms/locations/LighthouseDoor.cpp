// The location "LighthouseDoor" (data folder _Locations/Rooms/LighthouseDoor/):
// the locked lighthouse door with its key in the lock on the inside. The flyer
// goes under the door, the screwdriver pushes the key out onto it, the flyer
// pulled back brings the key, and the key opens the door.
//
// Click targets (room pixels = screen pixels, 1024 x 630):
//   lh_bg               0,   0  1024 x 630  the tower, the notice board (100, 220 140 x 160)
//   Flyer             130, 250    80 x 100  on the notice board, picked as FLYER
//   Screwdriver       780, 470    70 x  24  on the crate, picked as SCREWDRIVER_CR
//   #M_DOOR           420, 170   180 x 340  the closed door
//   #M_WINDOW         470, 200    80 x  60  its little window (drawn on the door)
//   #M_KEYAREA        555, 330    30 x  50  the lock
//   FLYER_IN          450, 508   120 x  14  the flyer's edge under the door
//   FLYER_OUT         440, 495   140 x  60  the flyer pulled back, clear of Mira's words
//   LIGHTHOUSE_KEY_I  490, 510    40 x  20  the key on it, picked as LIGHTHOUSE_KEY
//   #M_LIGHTHOUSE_HO  420, 170   180 x 340  the open doorway and the stairs
//   ToHall            950,  42    70 x  50  back to the Hall
// Flags (1 x 1 at 0, 0): CLICK_ON_DOOR, CLICK_ON_WINDOW (shown by the room's
// events on the first look), CLICK_ON_KEYAREA, KEY_FALL.
// The Hall's door and the inventory pictures of the flyer, the screwdriver
// and the key: tools/rooms/HallCars.cpp.
#include "RoomGen.h"

#include "ToolPictures.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/LighthouseDoor/";
constexpr uint32_t Paper = 0xFFE8C040, Key = 0xFFC89830, DoorWood = 0xFF6A3A1A, Tip = 0xFFB0B8C0;

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF8EC5E8, 0xFF8A8070, 520, "LIGHTHOUSE");
    imagegen::FillRect(p, 740, 300, 284, 220, 0xFF2A5A8A);  // the sea
    imagegen::FillRect(p, 320, 40, 380, 480, 0xFFE8E8E0);   // the tower
    imagegen::FillRect(p, 320, 120, 380, 24, 0xFFC03030);   // its red band
    imagegen::FillRect(p, 410, 160, 200, 360, 0xFF181818);  // the doorway
    imagegen::FillRect(p, 100, 220, 140, 160, 0xFF8A6A4A);  // the notice board
    imagegen::FillRect(p, 160, 380, 20, 140, 0xFF5A4A3A);   // its post
    imagegen::FillRect(p, 760, 494, 110, 50, 0xFF9A7A4A);   // the crate
    return p;
}

imagegen::Picture Door()
{
    imagegen::Picture p = imagegen::Blank(180, 340, DoorWood);
    for (int x = 30; x < 180; x += 30)
        imagegen::FillRect(p, x, 0, 2, 340, 0xFF4A2A10);
    imagegen::FillRect(p, 50, 30, 80, 60, 0xFF203040); // the little window
    imagegen::FillRect(p, 88, 30, 4, 60, DoorWood);
    imagegen::FillRect(p, 50, 58, 80, 4, DoorWood);
    return p;
}

imagegen::Picture Lock()
{
    imagegen::Picture p = PlatePicture(30, 50, 0xFFB09040, "");
    imagegen::FillEllipse(p, 15, 20, 4, 4, 0xFF101010);
    imagegen::FillRect(p, 13, 22, 4, 12, 0xFF101010);
    return p;
}

imagegen::Picture Doorway()
{
    imagegen::Picture p = imagegen::Blank(180, 340, 0xFF181818);
    for (int step = 0; step < 8; ++step) // the stairs going up
        imagegen::FillRect(p, 20 + step * 18, 300 - step * 36, 60, 10, 0xFF8A8A80);
    imagegen::FillRect(p, 0, 0, 6, 340, DoorWood); // the door swung open
    return p;
}

imagegen::Picture KeyPicture(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillEllipse(p, h / 2, h / 2, h / 2 - 1, h / 2 - 1, Key);
    imagegen::FillRect(p, h / 2, h / 2 - 2, w - h / 2 - 2, 4, Key);
    imagegen::FillRect(p, w - 8, h / 2, 3, h / 2 - 2, Key);
    return p;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<Output> LighthouseFiles()
{
    const std::pair<const char*, imagegen::Picture> pictures[] = {
        {"lh_bg", Background()},
        {"flyer", PlatePicture(80, 100, Paper, "FLYER")},
        {"screwdriver", ToolPicture(70, 24, Tip, "")},
        {"door", Door()},
        {"lock", Lock()},
        {"flyer_in", imagegen::Blank(120, 14, Paper)},
        {"flyer_out", imagegen::Blank(140, 60, Paper)},
        {"key", KeyPicture(40, 20)},
        {"doorway", Doorway()},
        {"to_hall", PlatePicture(70, 50, 0xFF604830, "HALL")},
    };
    std::vector<Output> files;
    std::string list;
    for (const auto& [name, picture] : pictures) {
        files.push_back({Folder + "Images/" + name + ".png", Png(picture)});
        list += std::string(name) + (std::string(name) == "lh_bg" ? ".png 0565 8888\n" : ".png 8888 8888\n");
    }
    files.push_back({Folder + "Images/_images.list", Bytes(list)});
    return files;
}

const bool registered = RegisterRoom("LighthouseDoor", &LighthouseFiles);

} // namespace

} // namespace roomgen
