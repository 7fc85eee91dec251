#pragma once
// A pixel-backed picture of one colour for the paint canvases' tests and
// benchmarks (needs the graphics server).
#include "umbr/gfx/aImage.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace testkit::paint {

inline std::unique_ptr<aImage> SolidPicture(int width, int height, uint32_t argb)
{
    auto image = std::make_unique<aImage>();
    image->createEmpty(width, height);
    aImage::LockInfo info;
    if (image->lock(info)) {
        for (int y = 0; y < height; ++y)
            std::fill_n(info.data + size_t(y) * info.pitch, width, argb);
        image->unlock();
    }
    return image;
}

} // namespace testkit::paint
