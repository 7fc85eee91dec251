#pragma once
#include "umbr/util/aRect.h"

#include <cstdint>
#include <map>

// One glyph of a bitmap font.
struct aFontChar {
    aRect rect;               // the glyph in the font texture
    float spaceBefore = 0.f;  // added before the glyph unless it starts the text
    float spaceAfter = 0.f;   // added after the glyph
    std::map<uint16_t, float> kerning; // previous character -> pixels

    // The amount for that previous character, 0 without one.
    float getKerning(uint16_t previous) const
    {
        auto it = kerning.find(previous);
        return it == kerning.end() ? 0.f : it->second;
    }
};
