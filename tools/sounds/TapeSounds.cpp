#include "TapeSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> TapeSounds()
{
    // Sixteen notes of three quarters of a second: twelve seconds, long enough to read its words.
    return {{"Language/English/Sounds/DialogVoices/tape_recording.ogg",
             Tune({NoteHz(57), NoteHz(60), NoteHz(64), NoteHz(60), NoteHz(57), NoteHz(55), NoteHz(57), NoteHz(52),
                   NoteHz(57), NoteHz(60), NoteHz(64), NoteHz(67), NoteHz(64), NoteHz(60), NoteHz(57), NoteHz(57)},
                  0.75, 22050, 1, 0.3f)}};
}

} // namespace soundgen
