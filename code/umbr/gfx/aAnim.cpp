/*
 * Turns elapsed seconds into sprite steps: update collects them in time and takes one step per
 * whole frameTime, keeping the remainder for the next call. The working mode changes as the
 * animation bounces, while defaultMode is left alone, so play can restore the starting behaviour.
 */
#include "umbr/gfx/aAnim.h"

#include "umbr/kernel/aException.h"

#include <cmath>

aAnim::aAnim() = default;

aAnim::aAnim(const aAnim& other) : aSprite(other) { copyState(other); }

aAnim& aAnim::operator=(const aAnim& other)
{
    if (this != &other) {
        assign(other);
        copyState(other);
    }
    return *this;
}

aAnim::~aAnim() = default;

void aAnim::copyState(const aAnim& other)
{
    frameTime = other.frameTime;
    time = other.time;
    defaultMode = other.defaultMode;
    mode = other.mode;
    stopped = other.stopped;
    // The current frame starts its full duration again.
    setFrame(other.getFrame(), 0);
}

void aAnim::setFrameTime(float seconds)
{
    if (!(seconds > 0.f)) {
        aException::LogFailure("aAnim::setFrameTime", "t>0", __FILE__, __LINE__);
        return;
    }
    frameTime = seconds;
}

void aAnim::play()
{
    time = 0.f;
    mode = defaultMode;
    stopped = false;
}

void aAnim::update(float elapsed)
{
    if (stopped || !std::isfinite(elapsed))
        return;
    // A frame time set directly past setFrameTime must not spin here.
    if (!(frameTime > 0.f))
        return;
    time += elapsed;
    // A long interval takes several steps: 0.06 s at a frame time of 0.025 makes two and leaves
    // 0.01.
    while (time >= frameTime) {
        time -= frameTime;
        const bool backward = mode & ModeReverse;
        const bool atEnd = backward ? isFirstFrame() : isLastFrame();
        // The end counts only when the frame's hold is down to its last step; until then the
        // ordinary step below runs.
        if (atEnd && m_timeLeft <= 1 && getFramesCount() > 0) {
            if (mode & ModePingPong) {
                if (backward)
                    mode &= ~ModeReverse;
                else
                    mode |= ModeReverse;
                // With the bit gone, the next end reached stops the animation.
                if (!(mode & ModeLoop))
                    mode &= ~ModePingPong; // one bounce only
                continue;                  // the end frame is held one more step
            }
            if (!(mode & ModeLoop)) {
                stopped = true;
                return;
            }
        }
        if (backward)
            prev();
        else
            next();
    }
}
