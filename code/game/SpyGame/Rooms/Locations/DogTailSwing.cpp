/*
 * Steps a frame index back and forth between its ends, turning before the move so that an end
 * shows once.
 */
#include "DogTailSwing.h"

void DogTailSwing::Restart()
{
    frame = 0;
    forward = true;
}

std::size_t DogTailSwing::Step()
{
    if (!CanSwing())
        return frame = 0;
    // Three frames step 1, 2, 1, 0, 1.
    if (forward && frame + 1 >= frames)
        forward = false;
    else if (!forward && frame == 0)
        forward = true;
    frame = forward ? frame + 1 : frame - 1;
    return frame;
}

void DogTailSwing::Restore(std::size_t savedFrame, bool savedForward)
{
    if (!CanSwing() || savedFrame >= frames) {
        Restart();
        return;
    }
    frame = savedFrame;
    forward = savedForward;
}
