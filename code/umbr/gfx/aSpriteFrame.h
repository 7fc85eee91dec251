#pragma once
#include "umbr/util/aRect.h"

#include <cstdint>
#include <memory>

class aImage;

// One frame of a sprite: an area of an image shown for a number of steps. The
// frame holds its own image handle, a copy sharing the picture.
struct aSpriteFrame {
    uint16_t duration = 0;
    aRect rect;
    bool hidden = false; // takes its steps, draws nothing
    std::unique_ptr<aImage> image;

    aSpriteFrame();
    aSpriteFrame(uint16_t duration, const aImage* image, const aRect& rect);
    aSpriteFrame(const aSpriteFrame& other);
    aSpriteFrame& operator=(const aSpriteFrame& other);
    aSpriteFrame(aSpriteFrame&&) noexcept;
    aSpriteFrame& operator=(aSpriteFrame&&) noexcept;
    ~aSpriteFrame();
};
