#pragma once
#include "umbr/gfx/aAdvAnimBlock.h"
#include "umbr/gfx/aAdvAnimPlayRecord.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class aImageManagerInterface;

// An advanced animation from a description file: named blocks of frames cut
// from images of the image manager, and a play sequence ("_Play_") that runs
// blocks one after another, each with its own frame rate, loops, direction and
// ping-pong; the whole sequence again looping, reversed or bouncing. Frames are
// placed in the fixed Width x Height box by their displacements; the box is
// mirrored and rotated as a whole.
class aAdvAnim {
public:
    using PlayRecord = aAdvAnimPlayRecord;

    aAdvAnim();
    virtual ~aAdvAnim();
    aAdvAnim& operator=(const aAdvAnim&) = delete;

    // An own copy of every member, its blocks pointing at the copy.
    std::shared_ptr<aAdvAnim> Clone() const;

    void Reset();
    // Reads a description; images come from the manager under the group.
    bool Load(const std::string& fileName, aImageManagerInterface* images, const std::string& group);
    // From the sequence's start (its end when reversed); whether a block started.
    bool Play();
    void Update(float t);
    void Draw(const aVec2& position, uint32_t color = 0xFFFFFFFF, const aVec2* scale = nullptr, float angle = 0.f,
              const aVec2* center = nullptr, uint32_t flags = 0) const;
    void SetReverse(bool value);
    // Jumps to a frame of the whole sequence.
    bool SetFrame(int32_t frame);
    // The current frame's colour at a point of the box, 0 outside the frame.
    uint32_t GetPixel(int32_t x, int32_t y, uint32_t flags) const;
    advAnim::aAdvAnimBlock* GetCurrentBlock();
    const advAnim::aAdvAnimBlock* GetCurrentBlock() const;

    // Hooks for derived classes.
    virtual void OnFrame() {}
    virtual void OnBlock() {}
    virtual void OnEnd() {}

    std::string name;
    float speed = 1.f;
    int32_t nLoops = 1;
    bool reverse = false;
    bool pingPong = false;
    bool pixelIndent = false;
    int32_t width = 0;
    int32_t height = 0;
    bool playing = false;
    bool paused = false;
    bool showStopped = false;
    int32_t totalFrames = 0;
    int32_t currentFrame = 0;
    int32_t currentRecord = 0;
    int32_t loopCount = 0;
    bool backward = false;
    std::map<std::string, advAnim::aAdvAnimBlock> blocks;
    std::vector<PlayRecord> records;

protected:
    aAdvAnim(const aAdvAnim&) = default;

private:
    advAnim::aAdvAnimBlock& BlockNamed(const std::string& blockName);
    bool StartCurrent();

    bool m_startPending = false; // the next update pass starts the current block
    bool m_noRateLogged = false; // a block without a rate is told once per animation
};
