/*
 * Converts between packed 0xAARRGGBB words and float channels; a colour unpacked here packs back
 * to the same bytes.
 */
#include "umbr/gui/WidgetColor.h"

#include "umbr/gui/DrawFunctions.h"

namespace GUI {

WidgetColor WidgetColor::FromARGB(uint32_t argb)
{
    WidgetColor c;
    c.red = float((argb >> 16) & 0xFF) / 255.f;
    c.green = float((argb >> 8) & 0xFF) / 255.f;
    c.blue = float(argb & 0xFF) / 255.f;
    c.alpha = float((argb >> 24) & 0xFF) / 255.f;
    return c;
}

uint8_t WidgetColor::ToByte(float value) { return UnitToByte(value); }

uint32_t WidgetColor::ToARGB() const { return ToARGB(alpha); }

uint32_t WidgetColor::ToARGB(float withAlpha) const
{
    // Widened before shifting: a byte promotes to signed int, which alpha 0x80 or more would
    // overflow at << 24.
    return uint32_t(ToByte(withAlpha)) << 24 | uint32_t(ToByte(red)) << 16 | uint32_t(ToByte(green)) << 8 |
           uint32_t(ToByte(blue));
}

} // namespace GUI
