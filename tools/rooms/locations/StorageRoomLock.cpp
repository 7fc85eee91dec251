// The close-up "StorageRoomLock" (data folder _Locations/CloseUps/StorageRoomLock/):
// the storage room's keypad lock; its door in the Hall is drawn by HallTiles.cpp. The close-up
// (500 x 400) sits at (262, 115) in the play area; the pixels below are
// close-up pixels.
//
// Pictures and click targets:
//   storage_bg     0,   0  500 x 400  the door and the lock's plate; click to step back
//   led1..led5    90 + 64 i, 60  56 x 50  the display cells (text objects, objects.ini)
//   marker        90, 114   56 x   6  under the current cell (MARKER)
//   key_abc       90, 150   90 x  60  symbols A B C
//   key_def      190, 150   90 x  60  symbols D E F
//   key_gh       290, 150   90 x  60  symbols G H
//   key_left      90, 230   56 x  50  the cursor left
//   key_right    154, 230   56 x  50  the cursor right
//   key_back     218, 230   56 x  50  erase left of the cursor
//   key_clear    282, 230   56 x  50  clear the display
//   key_enter    346, 230   56 x  50  submit
//   green, red   330 / 380, 310  40 x 40  the lights
//   finished      90, 310  220 x  40  "OPENED" (FINISHED)
//   note         120, 372  260 x  26  Tobin's note with the code under the plate (NOTE);
//                                     a click reads it
// Under the keys the plate says that a key pressed again gives its next letter.
// Sounds (Sounds/): safe_button_push, safe_opening, safe_wrong.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/StorageRoomLock/";
constexpr int Width = 500, Height = 400;

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(Width, Height, 0xFF4A4038, 0xFF2A2420, 380, "STORAGE");
    imagegen::FillRect(p, 50, 48, 400, 322, 0xFF202428); // the lock's plate, under the title
    imagegen::FillRect(p, 80, 50, 336, 72, 0xFF101810);  // the display
    screengen::DrawLabel(p, 90, 289, 1, "PRESS A KEY AGAIN FOR ITS NEXT LETTER", 0xFFE0E0E0);
    return p;
}

// Tobin's note, stuck under the lock's plate.
imagegen::Picture Note()
{
    imagegen::Picture p = imagegen::Blank(260, 26, 0xFF8A7A5A);
    imagegen::FillRect(p, 1, 1, 258, 24, 0xFFF4ECB0);
    const std::string text = "CODE ADH - TOBIN";
    screengen::DrawLabel(p, (260 - screengen::LabelWidth(text, 2)) / 2, 6, 2, text, 0xFF302010);
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<Output> StorageRoomLockFiles()
{
    constexpr uint32_t Key = 0xFF5A6068, Special = 0xFF6A5030;
    std::vector<Output> files = {
        {Folder + "Images/storage_bg.png", Png(Background())},
        {Folder + "Images/marker.png", Png(imagegen::Blank(56, 6, 0xFF40E040))},
        {Folder + "Images/key_abc.png", Png(PlatePicture(90, 60, Key, "ABC"))},
        {Folder + "Images/key_def.png", Png(PlatePicture(90, 60, Key, "DEF"))},
        {Folder + "Images/key_gh.png", Png(PlatePicture(90, 60, Key, "GH"))},
        {Folder + "Images/key_left.png", Png(PlatePicture(56, 50, Special, "L"))},
        {Folder + "Images/key_right.png", Png(PlatePicture(56, 50, Special, "R"))},
        {Folder + "Images/key_back.png", Png(PlatePicture(56, 50, Special, "DEL"))},
        {Folder + "Images/key_clear.png", Png(PlatePicture(56, 50, Special, "CLR"))},
        {Folder + "Images/key_enter.png", Png(PlatePicture(56, 50, 0xFF2A6A3A, "OK"))},
        {Folder + "Images/green.png", Png(imagegen::Blank(40, 40, 0xFF30E030))},
        {Folder + "Images/red.png", Png(imagegen::Blank(40, 40, 0xFFE03030))},
        {Folder + "Images/finished.png", Png(PlatePicture(220, 40, 0xFF2A7A3A, "OPENED"))},
        {Folder + "Images/note.png", Png(Note())},
    };
    using soundgen::NoteHz;
    files.push_back({Folder + "Sounds/safe_button_push.ogg", Ogg(soundgen::Tone(NoteHz(76), 0.05, 44100, 1, 0.3f))});
    files.push_back({Folder + "Sounds/safe_opening.ogg",
                     Ogg(soundgen::Tune({NoteHz(60), NoteHz(64), NoteHz(67)}, 0.1, 44100, 1, 0.3f))});
    files.push_back({Folder + "Sounds/safe_wrong.ogg", Ogg(soundgen::Tone(NoteHz(45), 0.25, 44100, 1, 0.3f))});
    return files;
}

const bool registered = RegisterRoom("StorageRoomLock", &StorageRoomLockFiles);

} // namespace

} // namespace roomgen
