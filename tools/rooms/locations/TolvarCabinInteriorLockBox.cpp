// The close-up "TolvarCabinInteriorLockBox" (data folder
// _Locations/CloseUps/TolvarCabinInteriorLockBox/): the cabin's floor safe,
// opened from the stand-in cabin (TolvarCabinInterior.cpp; its hammer's inventory picture is HallTiles.cpp's). The close-up
// (500 x 400) sits at (262, 115) in the play area; the pixels below are
// close-up pixels.
//
// Pictures and click targets:
//   lockbox_bg     0,   0  500 x 400  floor boards and the safe's plate; click to step back
//   coding_drum  100, 140   60 x  80  the first drum (CODING_DRUM); its copies follow at
//                                     x 160 and 220: a left click turns a drum on, a
//                                     right click back
//   @symbol_region 110, 160 40 x  40  the symbol's window on the first drum
//   door_close   320, 110  110 x 180  the safe's door, clicked to try the code (DOOR_CLOSE)
//   door_open    320, 110  110 x 180  the open door (DOOR_OPEN), "OPEN"
//   board         80, 120  220 x 120  the board over the drums (BOARD_OPEN)
//   nail         175, 165   30 x  30  the nail (#M_GVOZD): the hammer goes here
// The drums (texts DRUM_SYMBOLS_1..3) and the code (TRUE_CODE) are in room.txt.
// Sounds (Sounds/): floorsafe_turn_digit, floorsafe_open, floorsafe_open_attempt,
// oldhouse_nail_getoff.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/TolvarCabinInteriorLockBox/";
constexpr int Width = 500, Height = 400;
constexpr uint32_t Steel = 0xFF505860, Plank = 0xFF7A5A36;

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(Width, Height, 0xFF5A4228, 0xFF4A3420, 40, "FLOOR SAFE");
    for (int y = 60; y < Height; y += 48)
        imagegen::FillRect(p, 0, y, Width, 2, 0xFF2A1A0C); // the floor's planks
    imagegen::FillRect(p, 70, 90, 380, 220, 0xFF303438);   // the safe's plate
    imagegen::FillRect(p, 90, 130, 200, 100, 0xFF181A1C);  // the drums' slot
    return p;
}

// An ivory drum with dark rims; its symbol is drawn by the game.
imagegen::Picture Drum()
{
    imagegen::Picture p = imagegen::Blank(60, 80, 0x00000000);
    imagegen::FillRect(p, 6, 4, 48, 72, 0xFFE8E0C8);
    imagegen::FillRect(p, 6, 4, 48, 6, 0xFF8A8070);
    imagegen::FillRect(p, 6, 70, 48, 6, 0xFF8A8070);
    return p;
}

imagegen::Picture Board()
{
    imagegen::Picture p = imagegen::Blank(220, 120, 0xFF2A1A0C);
    imagegen::FillRect(p, 2, 2, 216, 116, Plank);
    for (int y : {30, 60, 90})
        imagegen::FillRect(p, 2, y, 216, 2, 0xFF5A3E22);
    screengen::DrawLabel(p, 10, 8, 2, "BOARD", LabelInk(Plank));
    return p;
}

imagegen::Picture Nail()
{
    imagegen::Picture p = imagegen::Blank(30, 30, 0x00000000);
    imagegen::FillEllipse(p, 15, 15, 13, 13, 0xFF303030);
    imagegen::FillEllipse(p, 15, 15, 9, 9, 0xFFA0A4A8);
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<Output> LockBoxFiles()
{
    using soundgen::NoteHz;
    return {
        {Folder + "Images/lockbox_bg.png", Png(Background())},
        {Folder + "Images/coding_drum.png", Png(Drum())},
        {Folder + "Images/door_close.png", Png(PlatePicture(110, 180, Steel, "DOOR"))},
        {Folder + "Images/door_open.png", Png(PlatePicture(110, 180, 0xFF2A7A3A, "OPEN"))},
        {Folder + "Images/board.png", Png(Board())},
        {Folder + "Images/nail.png", Png(Nail())},
        {Folder + "Sounds/floorsafe_turn_digit.ogg", Ogg(soundgen::Tone(NoteHz(84), 0.04, 44100, 1, 0.3f))},
        {Folder + "Sounds/floorsafe_open.ogg",
         Ogg(soundgen::Tune({NoteHz(55), NoteHz(62), NoteHz(67)}, 0.12, 44100, 1, 0.3f))},
        {Folder + "Sounds/floorsafe_open_attempt.ogg", Ogg(soundgen::Tone(NoteHz(40), 0.2, 44100, 1, 0.3f))},
        {Folder + "Sounds/oldhouse_nail_getoff.ogg", Ogg(soundgen::Noise(0.15, 44100, 1, 0.2f, 7))},
    };
}

const bool registered = RegisterRoom("TolvarCabinInteriorLockBox", &LockBoxFiles);

} // namespace

} // namespace roomgen
