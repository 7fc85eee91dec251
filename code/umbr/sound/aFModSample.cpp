/*
 * Releases the mixer's sound on destruction; an empty handle is skipped and a failure only logged.
 */
#include "umbr/sound/aFModSample.h"

#include "umbr/sound/aFModEngine.h"

aSound::aFModSample::~aFModSample()
{
    if (!m_sound)
        return;
    plat::snd::Result r = m_sound.release();
    if (r != plat::snd::Result::Ok)
        aFModEngine::LogError("aSound::aFModSample::~aFModSample", r);
}
