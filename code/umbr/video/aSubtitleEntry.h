#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One timed block of subtitle text.
struct aSubtitleEntry {
    uint8_t continuation = 0; // 1: continues the previous block ("$+" line)
    uint32_t startMs = 0;
    float start = 0.f; // seconds
    float end = 0.f;   // seconds
    std::vector<std::u16string> lines;
};
