#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The crossword's sounds, each with its path below the GameData folder: the
// cursor put on a square, a letter set, a word found right, a clue list
// scrolled.
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> CrosswordSounds();

} // namespace soundgen
