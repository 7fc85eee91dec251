#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The goat remains' bones (taken, put down, joined) and the gravestone discs
// (locked, let go, turning in a loop, the last one locked), each with its path
// below the GameData folder.
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> GoatSounds();

} // namespace soundgen
