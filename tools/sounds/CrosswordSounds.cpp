/*
 * Builds four very short mono effects from tones and returns them in memory for a caller to save.
 */
#include "CrosswordSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> CrosswordSounds()
{
    // The right word climbs 72, 79, 84 in 0.21 s.
    return {
        {"Sounds/cross_cursor_set.ogg", Tune({NoteHz(76)}, 0.04, 44100, 1, 0.3f)},
        {"Sounds/cross_letter_set.ogg", Tune({NoteHz(71), NoteHz(74)}, 0.04, 44100, 1, 0.3f)},
        {"Sounds/cross_word_correct.ogg", Tune({NoteHz(72), NoteHz(79), NoteHz(84)}, 0.07, 44100, 1, 0.35f)},
        {"Sounds/cross_scroll.ogg", Tune({NoteHz(60)}, 0.03, 44100, 1, 0.2f)},
    };
}

} // namespace soundgen
