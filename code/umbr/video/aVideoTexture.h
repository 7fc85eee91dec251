#pragma once
#include "umbr/kernel/aColor.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>

// Where a video frame is shown: a texture of the drawing device that takes the
// frame's pixels after each conversion and draws them like an image.
class aVideoTexture {
public:
    virtual ~aVideoTexture() = default;
    // Pixels 0xAARRGGBB, rows of width pixels.
    virtual void Upload(const uint32_t* pixels, uint32_t width, uint32_t height) = 0;
    virtual void Draw(float x, float y, aColor color, const aRect* source, const aVec2* scale, float angle,
                      const aVec2* centre) = 0;
};
