#pragma once
#include "umbr/gfx/aAdvAnimPlayRecord.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <vector>

class aAdvAnim;
class aImage;

namespace advAnim {

// A named block of an advanced animation: frames cut from images of the image
// manager, each placed in the animation's box by its displacement, played at
// the frame rate, loop count, direction and ping-pong of the play record that
// started it.
class aAdvAnimBlock {
public:
    struct Frame {
        aImage* texture = nullptr; // owned by the image manager
        aRect rect;
        int32_t dx = 0;
        int32_t dy = 0;
    };

    explicit aAdvAnimBlock(const aAdvAnim* owner = nullptr);
    virtual ~aAdvAnimBlock();

    // Takes the record's parameters and the speed; without frames nothing more
    // (false). A frame rate of 0 or less holds the frame.
    bool Start(const aAdvAnimPlayRecord& record, float speed, bool backward);
    // Moves at most one frame; returns the seconds left over. Without a rate the
    // frame holds and the time is used up.
    float Advance(float t);
    // Whether time moves the frames on: a frame rate above 0 and a speed that is
    // a positive finite number.
    bool HasRate() const;
    // nLoops x frames, -1 for an endless record.
    int32_t GetTotalFrames(const aAdvAnimPlayRecord& record) const;
    int32_t GetGlobalIndex() const;
    // Jumps to frame m of the block's runs.
    bool Seek(int32_t m);
    // The current frame's place in the box (mirrored by flags 1 and 2).
    bool GetFrameOffset(uint32_t flags, int32_t& x, int32_t& y, int32_t& w, int32_t& h) const;
    void Draw(const aVec2& position, uint32_t color, const aVec2* scale, float angle, const aVec2* center,
              uint32_t flags) const;
    void SetBackward(bool value);
    void AddFrame(aImage* texture, const aRect& rect, int32_t dx = 0, int32_t dy = 0);
    // Cells of the box size, row by row from (0, 0) with `gap` pixels between.
    bool AddAutoFrames(aImage* texture, int32_t count, int32_t gap);

    const Frame* GetCurrentFrame() const;
    void SetOwner(const aAdvAnim* value) { owner = value; }

    std::vector<Frame> frames;
    const aAdvAnim* owner = nullptr;
    int32_t fps = 30;
    int32_t nLoops = 1;
    bool reverse = false;
    bool pingPong = false;
    float speed = 1.f;
    bool backwardStart = false;
    bool playing = false;
    bool backward = false;
    int32_t current = 0;
    float phase = 0.f;
    float frameDuration = 1.f / 30.f;
    int32_t loop = 0;

private:
    int32_t boxWidth() const;
    int32_t boxHeight() const;
};

} // namespace advAnim
