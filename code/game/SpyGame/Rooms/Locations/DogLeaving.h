#pragma once

#include <cstddef>

// The guard dog walking off: each leaving frame shows for FrameTime seconds;
// after the last one the dog is gone.
class DogLeaving
{
public:
    static constexpr float FrameTime = 0.4f;

    explicit DogLeaving(std::size_t frames) : frames(frames) {}

    // Moves the leaving on by dt seconds; true once the dog is gone.
    bool Advance(float dt);
    std::size_t Frame() const { return frame; }
    bool Gone() const { return frame >= frames; }
    // Seconds the shown frame has been up.
    float Elapsed() const { return elapsed; }
    // A frame read back from a save: one outside the list ends the leaving.
    void Restore(std::size_t savedFrame, float savedElapsed);

private:
    std::size_t frames;
    std::size_t frame = 0;
    float elapsed = 0.f;
};
