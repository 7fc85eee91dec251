#pragma once
#include "umbr/util/aRect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace aSerialize {
class aSerializeUnit;
}
class aImage;

// One picture placed on a journal page, at absolute screen coordinates.
struct JournalEntry {
    std::string ownerName; // the investigation that added the theme; "" for the guide's own themes
    std::string imageName; // theme + "_" + number, without extension
    aImage* image = nullptr; // loaded only while the page is on screen; the image manager owns it
    aRect rect;

    // Owner, name and the rectangle as four 2-byte values.
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
};

// The entries of one page, top to bottom.
using JournalPage = std::vector<JournalEntry>;
