#pragma once
#include "SoundGen.h"

#include <string>
#include <vector>

// The sounds of the item dialogs and notices.
namespace soundgen {

struct SampleSound {
    std::string path; // below the GameData folder
    Pcm pcm;
};

// Sounds/show_hint.ogg: the hint box opens.
std::vector<SampleSound> ItemDialogSounds();

} // namespace soundgen
