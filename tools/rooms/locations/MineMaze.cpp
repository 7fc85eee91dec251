// The first cave maze "MineMaze" (data folder _Locations/Puzzles/MineMaze/),
// eleven caves in the dark; the links are in its room.ini (cave 1 -EXIT2-> 5,
// cave 5 -EXIT3-> 7 over the puddle once the rope lies, the saw in cave 7).
//
// Pictures (room pixels; see MineCaves.h for the exits and the way back):
//   cave_N       0,   0  1024 x 630  cave N's rock and its number; cave 5 with
//                                     the puddle (620, 540)
//   exit_1     880, 200   120 x 220  EXIT1 (right), exit_2 440,110 140 x 120 (up),
//   exit_3     700, 430   140 x 120  (down right), exit_4 24,200 120 x 220 (left),
//   exit_5     420, 500   180 x 100  the hole (closed in this maze)
//   back        24, 460   140 x  50  BACK, shown in cave 1
//   board      200, 470   160 x  40  BOARD (cave 5)
//   rope_way   470, 520   300 x  24  ROPE_WAY over the puddle, once laid
//   boot       300, 480    80 x  50  BOOTS_1 (cave 3)
//   saw        560, 360   140 x  70  ELECTRIC_SAW (cave 7, the target)
//   won        362, 440   300 x  50  PUZZLEWON
//   hider, flash, flash_mask: the darkness (1024 x 630 black) and the
//   flashlight's light and hole (240 x 240, alpha)
// Sounds: cave_steps, cave_flashlight, cave_rope.
#include "MineCaves.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/MineMaze/";

imagegen::Picture Board()
{
    imagegen::Picture p = PlatePicture(160, 40, 0xFF8A6A3A, "BOARD");
    return p;
}

imagegen::Picture RopeWay()
{
    imagegen::Picture p = imagegen::Blank(300, 24, 0x00000000);
    imagegen::FillRect(p, 0, 8, 300, 8, 0xFFC8A870);
    for (int x = 0; x < 300; x += 12)
        imagegen::DrawLine(p, x, 8, x + 6, 15, 0xFF8A6A3A);
    return p;
}

std::vector<Output> MineMazeFiles()
{
    std::vector<Output> files = mine::MazeFiles(Folder, "CAVE", 11, {5}, {"cave_rope"});
    files.push_back({Folder + "Images/board.png", Png(Board())});
    files.push_back({Folder + "Images/rope_way.png", Png(RopeWay())});
    files.push_back({Folder + "Images/boot.png", Png(PlatePicture(80, 50, 0xFF5A4030, "BOOT"))});
    files.push_back({Folder + "Images/saw.png", Png(PlatePicture(140, 70, 0xFFB03020, "SAW"))});
    files.push_back({Folder + "Images/won.png", Png(PlatePicture(300, 50, 0xFF2A7A3A, "SAW FOUND"))});
    return files;
}

const bool registered = RegisterRoom("MineMaze", &MineMazeFiles);

} // namespace

} // namespace roomgen
