#include "CursorFreezeSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> CursorFreezeSounds()
{
    // A falling run for the freeze, the same run rising for the thaw.
    return {
        {"Sounds/cursor_freeze.ogg", Tune({NoteHz(84), NoteHz(79), NoteHz(72)}, 0.08, 44100, 1, 0.35f)},
        {"Sounds/cursor_unfreeze.ogg", Tune({NoteHz(72), NoteHz(79), NoteHz(84)}, 0.08, 44100, 1, 0.35f)},
    };
}

} // namespace soundgen
