#pragma once
#include "umbr/gfx/aFontDataLoader.h"

#include <cstdint>
#include <string>

// Font data from an ".ini" description: "[General]" with the texture, its
// formats, spacing and underline settings, "[Charlist]" with one glyph per
// hexadecimal character code, optional "[KerningPairs]".
class aFontDataLoaderINI : public aFontDataLoader {
public:
    explicit aFontDataLoaderINI(const std::string& fileName);
    void Load(const std::string& fileName) override;

    // 565 -> 23, 1555 -> 25, 4444 -> 26, 8888 -> 21, anything else 0.
    static uint32_t mapFormat(int32_t value);
};
