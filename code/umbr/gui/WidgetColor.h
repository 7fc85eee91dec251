#pragma once
#include <cstdint>

namespace GUI {

// A widget colour: a 0xAARRGGBB value kept as four floats (each byte / 255)
// and turned back into bytes for drawing.
struct WidgetColor {
    float red = 1.f;
    float green = 1.f;
    float blue = 1.f;
    float alpha = 1.f;

    static WidgetColor FromARGB(uint32_t argb);
    // 255 at 1 or more, 0 at 0 or less, else value * 255 + 0.5 truncated.
    static uint8_t ToByte(float value);
    uint32_t ToARGB() const;
    // The colour bytes with another alpha.
    uint32_t ToARGB(float withAlpha) const;
};

} // namespace GUI
