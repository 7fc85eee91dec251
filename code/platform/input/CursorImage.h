#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat::cursor {

// One picture of a cursor: ARGB pixels (0xAARRGGBB), rows top to bottom.
struct CursorFrame {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> pixels;
};

// A cursor read from Windows cursor data: animated cursors (RIFF "ACON"),
// ".cur" and ".ico" files, and raw cursor resources (hot spot + bitmap).
// Pictures are device-independent bitmaps of 1, 4, 8, 24 or 32 bits with an
// AND mask, or embedded PNG.
struct CursorImage {
    std::vector<CursorFrame> frames;
    int hotX = 0; // of the first frame
    int hotY = 0;
    // Animation: the frame shown at each step and how long, in jiffies
    // (1/60 s). A still cursor has one step.
    std::vector<uint32_t> stepFrames;
    std::vector<uint32_t> stepJiffies;

    bool IsAnimated() const { return stepFrames.size() > 1; }

    // The image, or nothing with the reason in *error.
    static std::optional<CursorImage> FromBytes(std::span<const uint8_t> bytes,
                                                std::string* error = nullptr);
};

} // namespace plat::cursor
