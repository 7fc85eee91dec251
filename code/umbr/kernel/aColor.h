#pragma once
#include <cstdint>

// A 32-bit colour 0xAARRGGBB.
struct aColor {
    uint32_t value = 0;

    aColor() = default;
    constexpr aColor(uint32_t argb) : value(argb) {}
    // Four channels 0..1, each scaled by 255 and truncated.
    aColor(float alpha, float red, float green, float blue);

    uint8_t A() const { return uint8_t(value >> 24); }
    uint8_t R() const { return uint8_t(value >> 16); }
    uint8_t G() const { return uint8_t(value >> 8); }
    uint8_t B() const { return uint8_t(value); }

    // Asserts alpha <= 1 (throws aException otherwise).
    void SetNormalAlpha(float alpha);

    operator uint32_t() const { return value; }
};
