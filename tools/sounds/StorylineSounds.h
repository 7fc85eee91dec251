#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The storyline music played under an investigation's storyline page, with
// its path below the GameData folder: Music/vorn_storyline.ogg.
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> StorylineSounds();

} // namespace soundgen
