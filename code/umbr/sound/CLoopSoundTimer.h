#pragma once

class aSoundBase;

// Keeps a looped sound going while something moves: the sound stops 0.05 s
// after the activity ends and plays on through shorter breaks.
struct CLoopSoundTimer {
    float timeLeft = 0.0f;
    aSoundBase* sound = nullptr; // not owned

    // dt in seconds; idle is true while the driving activity rests.
    void Update(float dt, bool idle);
    void Stop();
};
