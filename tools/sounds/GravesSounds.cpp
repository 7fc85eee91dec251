/*
 * Synthesises two noises and one falling tone pair, returned unsaved with their paths.
 */
#include "GravesSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> GravesSounds()
{
    // Names are appended as plain text, so the closing slash is needed.
    const std::string folder = "_Locations/CloseUps/Graves/Sounds/";
    return {
        {folder + "graves_rub.ogg", Noise(0.5, 44100, 1, 0.15f, 56)},
        {folder + "rip_paper_put.ogg", Noise(0.12, 44100, 1, 0.3f, 57)},
        {folder + "rip_paper_stick.ogg", Tune({NoteHz(60), NoteHz(55)}, 0.05, 44100, 1, 0.3f)},
    };
}

} // namespace soundgen
