#pragma once
// The saw mill's rooms draw most of their pictures as labelled plates.
#include "RoomGen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace roomgen::sawmill {

struct Plated {
    const char* name; // the picture's file name without ".png"
    int w, h;
    uint32_t fill;
    const char* label;
};

// One picture a plate into "<folder>Images/"; small plates get small letters.
void AddPlates(std::vector<Output>& files, const std::string& folder, const std::vector<Plated>& plates);

} // namespace roomgen::sawmill
