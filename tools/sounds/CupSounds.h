#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The cup assembly's sounds, each with its path below the GameData folder: a
// piece sticks, a piece is taken back, a piece goes to the inventory, and the
// common "solve" of a finished puzzle.
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> CupSounds();

} // namespace soundgen
