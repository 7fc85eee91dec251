/*
 * Synthesises a handful of short mono effects in memory and hands them back as path and sample
 * pairs, writing nothing to disk itself.
 */
#include "ChestSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> ChestSounds()
{
    // The key's three notes take 0.06 s each, 0.18 s in all.
    return {
        {"Sounds/block_drag.ogg", Noise(0.4, 44100, 1, 0.12f, 7)},
        {"Sounds/block_drag_b.ogg", Tune({NoteHz(52)}, 0.05, 44100, 1, 0.3f)},
        {"Sounds/block_drag_e.ogg", Tune({NoteHz(48)}, 0.05, 44100, 1, 0.3f)},
        {"Sounds/key_rotate_in_lock.ogg", Tune({NoteHz(67), NoteHz(60), NoteHz(72)}, 0.06, 44100, 1, 0.35f)},
        {"Sounds/safe_open.ogg", Tune({NoteHz(55), NoteHz(62)}, 0.1, 44100, 1, 0.3f)},
        {"Sounds/cut_weir.ogg", Noise(0.15, 44100, 1, 0.3f, 11)},
        {"Sounds/donation_item_move.ogg", Tune({NoteHz(57), NoteHz(59)}, 0.08, 44100, 1, 0.25f)},
    };
}

} // namespace soundgen
