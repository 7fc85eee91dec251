#pragma once
// The drawing both cave mazes share (MineMaze.cpp, MineMaze5Inv.cpp).
#include "RoomGen.h"

#include <string>
#include <vector>

namespace roomgen::mine {

// Exit openings (room pixels): EXIT1 right, EXIT2 up, EXIT3 down right,
// EXIT4 left, EXIT5 the hole in the floor.
constexpr Place Exits[] = {{880, 200, 120, 220}, {440, 110, 140, 120}, {700, 430, 140, 120},
                           {24, 200, 120, 220},  {420, 500, 180, 100}};
constexpr Place Back = {24, 460, 140, 50};
// The flashlight's light and mask: the same size, so they lie centred.
constexpr int LightSize = 240;

// A cave's background: rock, floor and its title (the place and the cave's
// number); a puddle when asked.
imagegen::Picture Cave(const std::string& place, int number, bool puddle);
// The files every maze has: the caves' backgrounds, the exits, the way
// back, the darkness, light and mask, and the sounds (steps, flashlight and
// the extra ones named), below the folder.
std::vector<Output> MazeFiles(const std::string& folder, const std::string& place, int caves,
                              const std::vector<int>& puddles, const std::vector<std::string>& sounds);

} // namespace roomgen::mine
