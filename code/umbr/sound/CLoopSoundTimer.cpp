/*
 * Refills a countdown while the activity runs and drains it by dt while idle, stopping the sound
 * when it runs out.
 */
#include "umbr/sound/CLoopSoundTimer.h"

#include "umbr/sound/aSoundBase.h"
#include "umbr/kernel/aException.h"

void CLoopSoundTimer::Update(float dt, bool idle)
{
    if (!idle) {
        timeLeft = 0.05f;
        return;
    }
    // With idle frames of 0.02 s the sound stops on the third: 0.03, 0.01, then below zero.
    timeLeft -= dt;
    if (timeLeft <= 0.0f) {
        timeLeft = 0.0f;
        if (sound && sound->IsPlaying())
            sound->Stop();
    }
}

void CLoopSoundTimer::Stop()
{
    timeLeft = 0.0f;
    if (A_VERIFY(sound != nullptr, "CLoopSoundTimer::Stop") && sound->IsPlaying())
        sound->Stop();
}
