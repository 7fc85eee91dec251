#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The sample conversation's recorded lines, one for each player and NPC line
// of 1.Demo's conversations, below the GameData folder:
// Language/English/Sounds/DialogVoices/<line id>.ogg, short phrases of tones in
// a speaking rhythm.
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> ConversationSounds();

} // namespace soundgen
