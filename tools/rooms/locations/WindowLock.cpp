// The puzzle room "WindowLock" (data folder _Locations/Puzzles/WindowLock/);
// its door in the Hall, the hairpin found there and the pin's inventory
// picture are drawn by HallTiles.cpp. The room fills the play area (1024 x 630), so its pixels are
// screen pixels.
//
// Pictures and click targets:
//   window_bg        0,   0  1024 x 630  the wall with the shuttered window; click to step back
//   @shutter       350, 130   320 x 300  the shutter (SHUTTER), over the field; takes the pin too
//   keyhole        700, 300    40 x  60  the keyhole (#M_KEYHOLE): the pin goes here
//   door_opened    370, 158   280 x 250  the shutter's lock opened (DOOR_OPENED)
//   unlocked       700, 380   160 x  40  "UNLOCKED"
//   won            380, 470   260 x  40  "WINDOW OPEN" (PUZZLEWON)
//   tile_1..6       80 x 80 tiles of kinds 1 to 6: tabs on the top or bottom edge,
//                   left, right or both, show the switch parts they fit
//   switch pictures 36 x 24 unlocked, 36 x 14 locked (bolts), top and bottom
// The field (TileFieldData): three cells a row from (380, 200), 80 x 80 with
// gaps of 6: cell i at (380 + 86 (i mod 3), 200 + 86 (i div 3)); top switches
// at y 170, bottom ones at y 372; a switch's left part 2 and its right part 42
// pixels right of its cell.
// Sounds (Sounds/): unlock_with_hairpin, detail_move, detail_lock, detail_unlock.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/WindowLock/";
constexpr uint32_t Brass = 0xFFC8A040, Steel = 0xFF8890A0, Wood = 0xFF6A4A2A, Tab = 0xFFE0C060;

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF5A6A70, 0xFF3A3028, 540, "WINDOW");
    imagegen::FillRect(p, 340, 120, 340, 320, 0xFF2A1A0A); // the frame
    imagegen::FillRect(p, 350, 130, 320, 300, Wood);       // the shutter
    return p;
}

imagegen::Picture Keyhole()
{
    imagegen::Picture p = imagegen::Blank(40, 60, Steel);
    imagegen::FillEllipse(p, 20, 22, 8, 8, 0xFF101010);
    imagegen::FillTriangle(p, 20, 22, 12, 50, 28, 50, 0xFF101010);
    return p;
}

// A tile of kind 1 to 6: tabs on the top (kinds 1 to 3) or bottom (4 to 6) edge.
imagegen::Picture Tile(int kind)
{
    imagegen::Picture p = imagegen::Blank(80, 80, 0xFF202020);
    imagegen::FillRect(p, 2, 2, 76, 76, 0xFF9A7A50);
    const bool top = kind <= 3, left = kind % 3 != 2, right = kind % 3 != 1;
    const int y = top ? 0 : 70;
    if (left)
        imagegen::FillRect(p, 4, y, 32, 10, Tab);
    if (right)
        imagegen::FillRect(p, 44, y, 32, 10, Tab);
    screengen::DrawLabel(p, 34, 33, 2, std::to_string(kind), 0xFF302010);
    return p;
}

imagegen::Picture Bolt(int height, uint32_t colour)
{
    imagegen::Picture p = imagegen::Blank(36, height, 0xFF202020);
    imagegen::FillRect(p, 2, 2, 32, height - 4, colour);
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<Output> WindowLockFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/window_bg.png", Png(Background())},
        {Folder + "Images/keyhole.png", Png(Keyhole())},
        {Folder + "Images/door_opened.png", Png(imagegen::Blank(280, 250, 0xFF1A1410))},
        {Folder + "Images/unlocked.png", Png(PlatePicture(160, 40, 0xFF2A5A7A, "UNLOCKED"))},
        {Folder + "Images/won.png", Png(PlatePicture(260, 40, 0xFF2A7A3A, "WINDOW OPEN"))},
        {Folder + "Images/switch_top_unlocked.png", Png(Bolt(24, Steel))},
        {Folder + "Images/switch_top_locked.png", Png(Bolt(14, Brass))},
        {Folder + "Images/switch_bottom_unlocked.png", Png(Bolt(24, Steel))},
        {Folder + "Images/switch_bottom_locked.png", Png(Bolt(14, Brass))},
    };
    for (int kind = 1; kind <= 6; ++kind)
        files.push_back({Folder + "Images/tile_" + std::to_string(kind) + ".png", Png(Tile(kind))});
    using soundgen::NoteHz;
    files.push_back({Folder + "Sounds/unlock_with_hairpin.ogg",
                     Ogg(soundgen::Tune({NoteHz(55), NoteHz(62)}, 0.08, 44100, 1, 0.3f))});
    files.push_back({Folder + "Sounds/detail_move.ogg", Ogg(soundgen::Noise(0.1, 44100, 1, 0.2f, 81))});
    files.push_back({Folder + "Sounds/detail_lock.ogg", Ogg(soundgen::Tone(NoteHz(64), 0.08, 44100, 1, 0.3f))});
    files.push_back({Folder + "Sounds/detail_unlock.ogg", Ogg(soundgen::Tone(NoteHz(59), 0.08, 44100, 1, 0.3f))});
    return files;
}

const bool registered = RegisterRoom("WindowLock", &WindowLockFiles);

} // namespace

} // namespace roomgen
