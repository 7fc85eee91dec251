#include "InventorySounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> InventorySounds()
{
    // A short rising pair for a take, the same pair falling for a put.
    return {
        {"Sounds/inventory_item_take.ogg", Tune({NoteHz(69), NoteHz(76)}, 0.04, 44100, 1, 0.3f)},
        {"Sounds/inventory_item_put.ogg", Tune({NoteHz(76), NoteHz(69)}, 0.04, 44100, 1, 0.3f)},
    };
}

} // namespace soundgen
