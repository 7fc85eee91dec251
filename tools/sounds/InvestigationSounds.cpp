#include "InvestigationSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> InvestigationSounds()
{
    // A soft chord for a dialog; a rising sweep of three notes in, the same falling out.
    return {
        {"Sounds/dialog_show.ogg", Tune({NoteHz(67), NoteHz(72)}, 0.07, 44100, 1, 0.25f)},
        {"Sounds/closeup_zoomin.ogg", Tune({NoteHz(60), NoteHz(64), NoteHz(67)}, 0.05, 44100, 1, 0.3f)},
        {"Sounds/closeup_zoomout.ogg", Tune({NoteHz(67), NoteHz(64), NoteHz(60)}, 0.05, 44100, 1, 0.3f)},
    };
}

} // namespace soundgen
