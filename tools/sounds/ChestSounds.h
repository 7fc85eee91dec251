#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The carved chests' sounds, each with its path below the GameData folder: the
// drag loop, its start and end clicks, the key in the lock, the chest opening,
// the pliers' cut and the second chest's move sound.
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> ChestSounds();

} // namespace soundgen
