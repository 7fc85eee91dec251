/*
 * Synthesises mono effects from note runs and one stretch of noise, and returns them in memory
 * with their paths.
 */
#include "GoatSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> GoatSounds()
{
    // Taking and putting down mirror each other, 60 to 67 and back. The last disc is the longest
    // tune, four notes in 0.4 s.
    return {
        {"Sounds/skel_bone_take.ogg", Tune({NoteHz(60), NoteHz(67)}, 0.04, 44100, 1, 0.3f)},
        {"Sounds/skel_bone_put.ogg", Tune({NoteHz(67), NoteHz(60)}, 0.04, 44100, 1, 0.3f)},
        {"Sounds/skel_bone_bind.ogg", Tune({NoteHz(72), NoteHz(79)}, 0.07, 44100, 1, 0.35f)},
        {"Sounds/disc_release_correct.ogg", Tune({NoteHz(76), NoteHz(81)}, 0.06, 44100, 1, 0.35f)},
        {"Sounds/disc_release_out.ogg", Tune({NoteHz(55)}, 0.05, 44100, 1, 0.3f)},
        {"Sounds/disc_rotating.ogg", Noise(0.5, 44100, 1, 0.12f, 7)},
        {"Sounds/disc_release_last.ogg", Tune({NoteHz(69), NoteHz(73), NoteHz(76), NoteHz(81)}, 0.1, 44100, 1, 0.4f)},
    };
}

} // namespace soundgen
