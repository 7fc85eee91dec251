// The second cave maze "MineMaze5Inv" (data folder _Locations/Puzzles/MineMaze5Inv/),
// seventeen caves in the dark; the links are in its room.ini (cave 1 -EXIT2-> 11,
// the hole of cave 11 -EXIT5-> 17 once hooks and ladder hang in it, the camp
// exit in cave 17).
//
// Pictures (room pixels; see MineCaves.h for the exits and the way back):
//   cave_N       0,   0  1024 x 630  cave N's rock and its number
//   exit_1..5, back: as in the first maze; exit_5 (420, 500) is the hole
//   hooks_in   420, 480   180 x  24  HOOKS_IN over the hole's rim
//   ladder_in  430, 380    40 x 170  LADDER_IN in the hole's left end
//   camp       760, 200   200 x 120  EXIT_TO_CAMP (cave 17)
//   hider, flash, flash_mask: as in the first maze
// Sounds: cave_steps, cave_flashlight, cave_hooks, cave_ladder.
#include "MineCaves.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/MineMaze5Inv/";

imagegen::Picture Ladder()
{
    imagegen::Picture p = imagegen::Blank(40, 170, 0x00000000);
    imagegen::FillRect(p, 2, 0, 6, 170, 0xFF9A7A4A);
    imagegen::FillRect(p, 32, 0, 6, 170, 0xFF9A7A4A);
    for (int y = 10; y < 170; y += 20)
        imagegen::FillRect(p, 2, y, 36, 5, 0xFF9A7A4A);
    return p;
}

std::vector<Output> MineMaze5InvFiles()
{
    std::vector<Output> files = mine::MazeFiles(Folder, "SHAFT CAVE", 17, {}, {"cave_hooks", "cave_ladder"});
    files.push_back({Folder + "Images/hooks_in.png", Png(PlatePicture(180, 24, 0xFF707880, "HOOKS"))});
    files.push_back({Folder + "Images/ladder_in.png", Png(Ladder())});
    files.push_back({Folder + "Images/camp.png", Png(PlatePicture(200, 120, 0xFF3A5A7A, "TO CAMP"))});
    return files;
}

const bool registered = RegisterRoom("MineMaze5Inv", &MineMaze5InvFiles);

} // namespace

} // namespace roomgen
