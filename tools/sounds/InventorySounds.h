#pragma once
#include "SoundGen.h"

#include <string>
#include <utility>
#include <vector>

// The inventory's sounds, each with its path below the GameData folder:
// Sounds/inventory_item_take.ogg (an item lifted from its slot) and
// Sounds/inventory_item_put.ogg (an item dropped on the strip).
namespace soundgen {

std::vector<std::pair<std::string, Pcm>> InventorySounds();

} // namespace soundgen
