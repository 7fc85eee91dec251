#include "DogLeaving.h"

namespace {
// Summed frame steps lose a little in float; a frame ends within this of its time.
constexpr float Slack = 1e-4f;
} // namespace

bool DogLeaving::Advance(float dt)
{
    if (Gone())
        return true;
    elapsed += dt;
    while (!Gone() && elapsed + Slack >= FrameTime) {
        elapsed = elapsed > FrameTime ? elapsed - FrameTime : 0.f;
        ++frame;
    }
    return Gone();
}

void DogLeaving::Restore(std::size_t savedFrame, float savedElapsed)
{
    frame = savedFrame < frames ? savedFrame : frames;
    elapsed = savedElapsed >= 0.f && savedElapsed < FrameTime ? savedElapsed : 0.f;
}
