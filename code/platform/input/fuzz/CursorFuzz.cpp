// Fuzz target: the cursor reader (".cur", ".ico", animated ".ani" and raw
// cursor resources). What it accepts must be a consistent animation.
#include "platform/input/CursorImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto image = plat::cursor::CursorImage::FromBytes({data, size});
    if (!image)
        return 0;
    if (image->frames.empty() || image->stepFrames.empty() ||
        image->stepFrames.size() != image->stepJiffies.size())
        __builtin_trap();
    for (const auto& frame : image->frames) {
        if (frame.width < 1 || frame.height < 1 ||
            frame.pixels.size() != size_t(frame.width) * size_t(frame.height))
            __builtin_trap();
    }
    for (uint32_t f : image->stepFrames) {
        if (f >= image->frames.size())
            __builtin_trap();
    }
    return 0;
}
