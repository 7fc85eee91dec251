#include "ConversationSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> ConversationSounds()
{
    // Low notes falling and rising like a greeting, about 1.4 s.
    return {{"Language/English/Sounds/DialogVoices/caretaker_hello.ogg",
             Tune({NoteHz(55), NoteHz(57), NoteHz(53), NoteHz(0), NoteHz(55), NoteHz(52), NoteHz(50)}, 0.2, 44100, 1,
                  0.35f)}};
}

} // namespace soundgen
