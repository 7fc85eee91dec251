#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The sounds of the driving-directions and DNA-test rooms, each with its path
// below the GameData folder: the car starting, braking, running, the choice
// panel popping up, the finish and the turn back; the slides matched wrong or
// right, flipped, taken and put down.
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> DriveSounds();

} // namespace soundgen
