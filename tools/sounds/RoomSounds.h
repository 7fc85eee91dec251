#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The sounds of a room in play, each with its path below the GameData folder:
// a good click on a hidden object, a quest item picked, an item taken to the
// cursor, a clue found and a bad click.
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> RoomSounds();

} // namespace soundgen
