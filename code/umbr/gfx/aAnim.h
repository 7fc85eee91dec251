#pragma once
#include "umbr/gfx/aSprite.h"

#include <cstdint>

// A sprite driven by time: one step every frameTime seconds, forward or
// backward, looping, once, or back and forth. Users set stopped, mode and
// defaultMode directly (to play once, or backward).
class aAnim : public aSprite {
public:
    // Mode bits.
    static constexpr uint32_t ModeLoop = 1;
    static constexpr uint32_t ModeReverse = 2;
    static constexpr uint32_t ModePingPong = 4;

    aAnim();
    aAnim(const aAnim& other);
    aAnim& operator=(const aAnim& other);
    ~aAnim() override;

    // Seconds per step. Zero or less (or NaN) is refused with the assertion
    // line and the frame time stays as it was: such a value would make
    // update loop forever.
    void setFrameTime(float seconds);
    float getFrameTime() const { return frameTime; }
    // From the current frame: time 0, mode = defaultMode, running.
    void play();
    void update(float elapsed);

    bool stopped = true;
    float frameTime = 0.025f;
    float time = 0.f;
    uint32_t defaultMode = ModeLoop;
    uint32_t mode = ModeLoop;

private:
    void copyState(const aAnim& other);
};
