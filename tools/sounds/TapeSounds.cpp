#include "TapeSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> TapeSounds()
{
    // Eight notes of half a second.
    return {{"Language/English/Sounds/DialogVoices/tape_recording.ogg",
             Tune({NoteHz(57), NoteHz(60), NoteHz(64), NoteHz(60), NoteHz(57), NoteHz(55), NoteHz(57), NoteHz(52)},
                  0.5, 22050, 1, 0.3f)}};
}

} // namespace soundgen
