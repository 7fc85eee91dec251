#pragma once
#include "umbr/util/aRoot.h"
#include "umbr/gfx/aFontChar.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class aImage;

// The source of a font's data: the texture, the glyph map, spacing and
// underline settings.
class aFontDataLoader : public aRoot {
public:
    virtual ~aFontDataLoader();
    virtual void Load(const std::string& fileName) = 0;

    // The glyph, or one shared empty record (zero rect and spaces, no kerning).
    const aFontChar& GetCharInfo(uint16_t code) const;
    // The glyph, or null.
    const aFontChar* findChar(uint16_t code) const;

    std::shared_ptr<aImage> texture;
    float lineHeight = 0.f;          // greatest glyph height
    float charSpacing = 0.f;         // pixels after every glyph
    float underlineDY = 0.f;         // underline below the line top; 0 = no underlining
    float underlineThickness = 1.f;  // pixels
    uint32_t underlineColor = 0xFFFFFFFF; // 0: the text colour
    std::map<uint16_t, aFontChar> chars;
};
