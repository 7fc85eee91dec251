#pragma once

// The sound engine: one for the whole program (aSound::GetEngine()).
class aSoundEngine {
public:
    virtual ~aSoundEngine() = default;
    virtual void Init() = 0;
    // Once a frame, from the run loop.
    virtual void Update() = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual float GetMasterVolume() = 0;
    // Holds or releases every channel (the application's pause).
    virtual void SetGlobalPause(bool paused) = 0;
    virtual bool GetGlobalPause() = 0;
    // Stops every playing channel.
    virtual void Stop() = 0;
};
