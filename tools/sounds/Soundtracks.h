#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The collector's soundtracks, each with its path below the GameData folder:
// Soundtracks/Vorn-Soundtrack1.ogg to 3, the pieces the soundtracks dialog
// plays and copies into the player's music folder.
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> Soundtracks();

} // namespace soundgen
