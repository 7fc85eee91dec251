#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The graves close-up's own sounds, each with its path below the GameData
// folder: the charcoal rubbing (played looped), the paper laid on and the
// tape stuck down.
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> GravesSounds();

} // namespace soundgen
