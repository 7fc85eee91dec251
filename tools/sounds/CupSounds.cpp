/*
 * Renders short mono note runs and returns them with their paths, leaving the saving to the
 * caller.
 */
#include "CupSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> CupSounds()
{
    // Taking and storing share notes 64 and 69, played in opposite orders.
    return {
        {"Sounds/vase_put_correct.ogg", Tune({NoteHz(79), NoteHz(83)}, 0.06, 44100, 1, 0.35f)},
        {"Sounds/vase_take_piece.ogg", Tune({NoteHz(64), NoteHz(69)}, 0.05, 44100, 1, 0.3f)},
        {"Sounds/vase_put_piece_to_inv.ogg", Tune({NoteHz(69), NoteHz(64)}, 0.05, 44100, 1, 0.3f)},
        {"Sounds/solve.ogg", Tune({NoteHz(72), NoteHz(76), NoteHz(79), NoteHz(84)}, 0.12, 44100, 1, 0.4f)},
    };
}

} // namespace soundgen
