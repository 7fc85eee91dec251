#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The blood exam microscope's sounds, each with its path below the GameData
// folder: the lamp when a setting meets its target, the image upload, the
// sliders' click into a stop and the lens and filter buttons.
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> MicroscopeSounds();

} // namespace soundgen
