/*
 * Synthesises mono effects for two rooms from tones, note runs and filtered noise, and returns
 * them unsaved as path and sample pairs.
 */
#include "DriveSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> DriveSounds()
{
    // The finish plays the start's notes backwards and slower: 47, 43, 40 at 0.15 s each against
    // 40, 43, 47 at 0.12 s. The two noises take different seeds, so their patterns differ.
    return {
        {"Sounds/car_starts.ogg", Tune({NoteHz(40), NoteHz(43), NoteHz(47)}, 0.12, 44100, 1, 0.35f)},
        {"Sounds/car_braking.ogg", Noise(0.3, 44100, 1, 0.15f, 7)},
        {"Sounds/car_working.ogg", Tone(NoteHz(36), 0.5, 44100, 1, 0.25f)},
        {"Sounds/car_control_pop.ogg", Tune({NoteHz(76), NoteHz(81)}, 0.05, 44100, 1, 0.3f)},
        {"Sounds/car_finishing.ogg", Tune({NoteHz(47), NoteHz(43), NoteHz(40)}, 0.15, 44100, 1, 0.35f)},
        {"Sounds/car_turning_back.ogg", Tune({NoteHz(50), NoteHz(45)}, 0.1, 44100, 1, 0.3f)},
        {"Sounds/dna_slides_match_wrong.ogg", Tune({NoteHz(57), NoteHz(53)}, 0.08, 44100, 1, 0.3f)},
        {"Sounds/dna_slides_match_right.ogg", Tune({NoteHz(72), NoteHz(79)}, 0.08, 44100, 1, 0.3f)},
        {"Sounds/dna_slides_flip.ogg", Noise(0.12, 44100, 1, 0.12f, 11)},
        {"Sounds/dna_slides_get.ogg", Tune({NoteHz(67)}, 0.05, 44100, 1, 0.25f)},
        {"Sounds/dna_slides_put.ogg", Tune({NoteHz(62)}, 0.05, 44100, 1, 0.25f)},
    };
}

} // namespace soundgen
