#include "ItemDialogSounds.h"

namespace soundgen {

std::vector<SampleSound> ItemDialogSounds()
{
    // Two soft rising notes, quieter than a tip's.
    return {{"Sounds/show_hint.ogg", Tune({NoteHz(76), NoteHz(83)}, 0.05, 44100, 1, 0.2f)}};
}

} // namespace soundgen
