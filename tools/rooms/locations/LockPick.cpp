// The puzzle room "LockPick" (data folder _Locations/Puzzles/LockPick/): the
// inside of a pin lock, opened by the Hall's door "LOCKPICK".
//
// Pictures and click targets (room pixels, 1024 x 630; the room is not scaled):
//   lockpick_bg     0,   0  1024 x 630  the lock's brass body and its keyway
//   pins 1 to 5   300 + 100(n - 1), 150   40 x 160  adv_animation "pin<n>" of the
//                                         strip pin_lift: four 40 x 160 frames, the pin
//                                         up in the first and down in the last (reversed
//                                         play lifts it, forward play drops it)
//   @stop<n>      320 + 100(n - 1), 400    2 x   2  STOP1 to STOP5: where the pick's tip stops
//   pick            0, 420   300 x  20  PICK: its tip at x 300
//   reset          60, 520   120 x  50  RESET
//   lock_open     362,  40   300 x  60  PUZZLE_COMPLITE "OPEN", shown when solved
// Links ([CONNECTION]): 1 = 2, 3 = 2 4, 5 = 4; solved by pins 1, 3, 2, 5, 4.
// Sounds (Sounds/, the room's own group): lock_reset, lock_catch_up.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/LockPick/";
constexpr uint32_t Brass = 0xFFB08A3A, Dark = 0xFF3A2A10, Steel = 0xFFC0C8D0;

imagegen::Picture Background()
{
    imagegen::Picture p = imagegen::Blank(RoomWidth, RoomHeight, 0xFF202428);
    imagegen::FillRect(p, 260, 120, 540, 340, Brass);
    imagegen::FillRect(p, 280, 360, 500, 80, Dark); // the keyway
    for (int n = 0; n < 5; ++n)
        imagegen::FillRect(p, 296 + 100 * n, 140, 48, 200, 0xFF806020); // the pin shafts
    screengen::DrawLabel(p, TitleX, TitleY, 4, "LOCK", 0xFFF0F0F0);
    return p;
}

// Four frames side by side: the pin at the top of its shaft, then lower by
// 20 pixels each.
imagegen::Picture PinStrip()
{
    imagegen::Picture p = imagegen::Blank(4 * 40, 160, 0x00000000);
    for (int f = 0; f < 4; ++f) {
        const int x = f * 40, y = f * 20;
        imagegen::FillRect(p, x + 8, y, 24, 60, Steel);   // the driver pin
        imagegen::FillRect(p, x + 8, y + 62, 24, 36, 0xFF8090A0); // the key pin
        imagegen::FillRect(p, x + 4, 96 + y, 32, 4, Dark);
    }
    return p;
}

imagegen::Picture Pick()
{
    imagegen::Picture p = imagegen::Blank(300, 20, 0x00000000);
    imagegen::FillRect(p, 0, 6, 220, 8, 0xFF404850);   // the handle
    imagegen::FillRect(p, 220, 8, 70, 4, Steel);        // the shaft
    imagegen::FillTriangle(p, 286, 2, 299, 10, 286, 12, Steel); // the hook
    return p;
}

std::vector<Output> LockPickFiles()
{
    using soundgen::NoteHz;
    using soundgen::Tune;
    std::vector<Output> files = {
        {Folder + "Images/lockpick_bg.png", Png(Background())},
        {Folder + "Images/pin_lift.png", Png(PinStrip())},
        {Folder + "Images/pick.png", Png(Pick())},
        {Folder + "Images/reset.png", Png(PlatePicture(120, 50, 0xFF8A2A2A, "RESET"))},
        {Folder + "Images/lock_open.png", Png(PlatePicture(300, 60, 0xFF2A7A3A, "OPEN"))},
    };
    const std::pair<const char*, soundgen::Pcm> sounds[] = {
        {"lock_reset", Tune({NoteHz(60), NoteHz(55)}, 0.06, 44100, 1, 0.3f)},
        {"lock_catch_up", Tune({NoteHz(79)}, 0.04, 44100, 1, 0.35f)},
    };
    for (const auto& [name, pcm] : sounds)
        files.push_back({Folder + "Sounds/" + name + ".ogg", soundgen::EncodeOgg(pcm)});
    return files;
}

const bool registered = RegisterRoom("LockPick", &LockPickFiles);

} // namespace

} // namespace roomgen
