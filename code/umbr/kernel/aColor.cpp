/*
 * Packs four float channels into one 32-bit value and can replace its alpha byte alone.
 */
#include "umbr/kernel/aColor.h"

#include "umbr/kernel/aException.h"

namespace {
// 0.5 gives 127.5, cut to 127.
uint32_t ToByte(float v) { return static_cast<uint32_t>(static_cast<int>(v * 255.f)) & 0xFF; }
} // namespace

aColor::aColor(float alpha, float red, float green, float blue)
    : value(ToByte(alpha) << 24 | ToByte(red) << 16 | ToByte(green) << 8 | ToByte(blue))
{
}

void aColor::SetNormalAlpha(float alpha)
{
    A_VERIFY_THROW(alpha <= 1.f, "aColor::SetNormalAlpha");
    value = (value & 0x00FFFFFFu) | ToByte(alpha) << 24;
}
