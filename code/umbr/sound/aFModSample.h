#pragma once
#include "platform/audio/Sound.h"
#include "umbr/sound/aSound.h"

// The mixer's sound of a loaded aSound, shared by its copies; released with the last holder.
class aSound::aFModSample {
public:
    aFModSample() = default;
    ~aFModSample();
    aFModSample(const aFModSample&) = delete;
    aFModSample& operator=(const aFModSample&) = delete;

    plat::snd::Sound m_sound;
};
