#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The investigation's sounds, each with its path below the GameData folder:
// Sounds/dialog_show.ogg (a dialog opens over play), Sounds/closeup_zoomin.ogg
// (a close-up opens) and Sounds/closeup_zoomout.ogg (a step back out of it).
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> InvestigationSounds();

} // namespace soundgen
