#pragma once

#include <cstddef>

// The guard dog's tail: frames swing forth and back, 0, 1, ..., last, last - 1, ...
// A tail with fewer than two frames never swings.
class DogTailSwing
{
public:
    explicit DogTailSwing(std::size_t frames) : frames(frames) {}

    bool CanSwing() const { return frames >= 2; }
    // Back to frame 0, swinging forward.
    void Restart();
    // The next frame of the swing; stays at 0 without a swing.
    std::size_t Step();
    std::size_t Frame() const { return frame; }
    bool Forward() const { return forward; }
    // A frame read back from a save: one outside the list restarts the tail.
    void Restore(std::size_t savedFrame, bool savedForward);

private:
    std::size_t frames;
    std::size_t frame = 0;
    bool forward = true;
};
