// Fuzz target: the click mask reader (1-bit bitmaps) and point tests all over
// and around the mask.
#include "umbr/kernel/fuzz/FuzzFiles.h"

#include "umbr/gui/Region.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Shared().WriteFile("r.bmp", std::string_view(reinterpret_cast<const char*>(data), size));
    GUI::Region region;
    if (!region.LoadFromBitmap("fuzz:r.bmp")) {
        if (region.HasMask())
            __builtin_trap();
        return 0;
    }
    const int32_t w = region.GetWidth(), h = region.GetHeight();
    if (w < 1 || h < 1)
        __builtin_trap();
    for (int32_t y = -1; y <= h; y += 1 + h / 16)
        for (int32_t x = -1; x <= w; x += 1 + w / 16)
            region.IsPointInside(uint32_t(x), uint32_t(y));
    if (region.IsPointInside(uint32_t(w), 0) || region.IsPointInside(0, uint32_t(h)))
        __builtin_trap();
    return 0;
}
