#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The sample conversation's recorded line, below the GameData folder:
// Language/English/Sounds/DialogVoices/caretaker_hello.ogg, a short phrase of
// tones in a speaking rhythm.
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> ConversationSounds();

} // namespace soundgen
