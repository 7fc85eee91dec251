#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The cassette player's recorded tape, below the GameData folder:
// Language/English/Sounds/DialogVoices/tape_recording.ogg, twelve seconds of
// notes in a speaking rhythm (the length its subtitles expect).
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> TapeSounds();

} // namespace soundgen
