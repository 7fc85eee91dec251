/*
 * Renders mono note runs in memory and returns them with their paths for saving.
 */
#include "MicroscopeSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> MicroscopeSounds()
{
    // The upload's six notes of 0.25 s last 1.5 s; the others end within 0.1 s.
    return {
        {"Sounds/microscope_lamp_on.ogg", Tune({NoteHz(88), NoteHz(91)}, 0.05, 44100, 1, 0.3f)},
        {"Sounds/microscope_image_loading.ogg",
         Tune({NoteHz(67), NoteHz(71), NoteHz(74), NoteHz(71), NoteHz(74), NoteHz(79)}, 0.25, 44100, 1, 0.3f)},
        {"Sounds/microscope_switch.ogg", Tune({NoteHz(60)}, 0.03, 44100, 1, 0.3f)},
        {"Sounds/microscope_button.ogg", Tune({NoteHz(76)}, 0.04, 44100, 1, 0.3f)},
    };
}

} // namespace soundgen
