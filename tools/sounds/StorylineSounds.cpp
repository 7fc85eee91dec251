#include "StorylineSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> StorylineSounds()
{
    // D minor, slow and quiet: 16 notes of 0.7 s over a bass a bar.
    auto hz = [](std::initializer_list<int> midi) {
        std::vector<double> notes;
        for (int n : midi)
            notes.push_back(NoteHz(n));
        return notes;
    };
    const std::vector<double> melody = hz({62, 65, 69, 65, 67, 65, 64, 0, 62, 65, 69, 72, 70, 69, 65, 0});
    const std::vector<double> bass = hz({38, 34, 41, 38});
    return {{"Music/vorn_storyline.ogg", Song(melody, bass, 0.7, 4)}};
}

} // namespace soundgen
