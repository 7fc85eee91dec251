#pragma once
#include "umbr/util/aRoot.h"
#include "umbr/gfx/aSpriteFrame.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>
#include <vector>

class aImage;

// A sequence of frames, each an area of an image shown for a number of steps,
// with a current frame and the steps left on it. Copies share the frame list:
// frames added to a shared list appear in every sprite that shares it; only
// clear() separates a sprite from its list.
class aSprite : public aRoot {
public:
    // Frame counts are 16-bit numbers.
    static constexpr size_t MaxFrames = 65535;

    aSprite();
    aSprite(const aSprite& other);
    aSprite& operator=(const aSprite& other);
    virtual ~aSprite();

    // Shares the other's frames and takes its current frame and steps left.
    void assign(const aSprite& other);
    // A list of this sprite alone is emptied; a shared one is left to the others.
    void clear();
    // Appends a frame (image may be null), then goes to the first frame.
    void addFrame(uint16_t duration, const aImage* image, const aRect& rect);
    // Frames of w x h cut row by row from the area (the width of the image's
    // picture from (0, 0) without one), each of duration 1. A cell of width or
    // height 0 is refused with a log line and adds nothing.
    void createFromGrid(const aImage* image, const aRect* area, int w, int h, int count);

    void gotoFirst();
    void gotoLast();
    // Goes to the frame with `steps` left (0: its duration); returns the steps
    // left. An index past the last frame changes nothing.
    uint16_t setFrame(uint16_t index, uint16_t steps = 0);
    // One step forward / backward; true when the frame changed.
    bool next();
    bool prev();

    bool isFirstFrame() const { return m_current == 0; }
    bool isLastFrame() const;
    uint16_t getFrame() const { return m_current; }
    uint16_t getFrameTimeLeft() const { return m_timeLeft; }
    uint16_t getFramesCount() const;
    uint16_t getFrameDuration() const;
    uint16_t getWidth() const;
    uint16_t getHeight() const;
    // The current frame's image at (x, y) inside the frame; 0 without one.
    uint32_t getPixel(int x, int y) const;
    // A frame of the list (to hide it, for instance); null past the last.
    aSpriteFrame* getFrameAt(uint16_t index);
    const aSpriteFrame* getFrameAt(uint16_t index) const;
    // Whether two sprites share their frame list.
    bool sharesFramesWith(const aSprite& other) const { return m_frames == other.m_frames; }

    void draw(const aVec2& position, uint32_t color = 0xFFFFFFFF, const aVec2* scale = nullptr, float angle = 0.f,
              const aVec2* center = nullptr, uint32_t flags = 0) const;
    void draw(int16_t x, int16_t y, uint32_t color = 0xFFFFFFFF, const aVec2* scale = nullptr, float angle = 0.f,
              const aVec2* center = nullptr, uint32_t flags = 0) const;

protected:
    const aSpriteFrame* currentFrame() const;

    using FrameList = std::vector<aSpriteFrame>;
    std::shared_ptr<FrameList> m_frames; // never null
    uint16_t m_current = 0;
    uint16_t m_timeLeft = 0;
};
