#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The cursor-freeze penalty's sounds, each with its path below the GameData
// folder: Sounds/cursor_freeze.ogg (the cursor is taken) and
// Sounds/cursor_unfreeze.ogg (it is given back).
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> CursorFreezeSounds();

} // namespace soundgen
