#pragma once
#include "umbr/gfx/aFontDataLoader.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>
#include <string>

class aGDI;

// A bitmap font: measures and draws wide (UTF-16) text glyph by glyph through
// the font texture, aligned, rotated, on whole pixels, with single characters
// underlined ("_" underlines the next glyph when the font has an underline).
// Copies share the loader (texture and glyphs); the per-font values are each
// copy's own.
class aFont {
public:
    // Draw flags.
    static constexpr uint32_t AlignHCenter = 0x1;
    static constexpr uint32_t AlignRight = 0x2;
    static constexpr uint32_t AlignVCenter = 0x4;
    static constexpr uint32_t AlignBottom = 0x8;
    static constexpr uint32_t IntXY = 0x10;

    explicit aFont(const std::string& fileName);

    // An ".ini" description gets a new loader; other files keep the loader.
    void load(const std::string& fileName);
    // Size, scale, colour and angle to their defaults; spacing and underline
    // values from the loader.
    void reset();
    // Zero or more: the scale; negative: a pixel height (-value / lineHeight).
    void setSize(float size);
    void setRotation(float radians);

    aVec2 getTextSize(const std::u16string& text) const;
    aVec2 getTextSize(const std::string& text) const;
    void draw(float x, float y, const std::u16string& text, uint32_t flags = 0) const;
    void draw(float x, float y, const std::string& text, uint32_t flags = 0) const;
    void draw(float x, float y, const char* text, uint32_t flags = 0) const;
    void drawf(float x, float y, uint32_t flags, const char* format, ...) const
        __attribute__((format(printf, 5, 6)));
    aRect getCharRect(uint16_t code) const;

    const std::shared_ptr<aFontDataLoader>& getLoader() const { return loader; }
    float getSize() const { return size; }
    float getScale() const { return scale; }
    float getRotation() const { return angle; }
    float getLineHeight() const { return loader ? loader->lineHeight : 0.f; }
    void setColor(uint32_t argb) { colour = argb; }
    uint32_t getColor() const { return colour; }

    // The one aGDI all fonts draw their underlines with (null before the first load).
    static aGDI* sharedGDI();

    std::shared_ptr<aFontDataLoader> loader;
    float size = 1.f;
    float angle = 0.f;
    uint32_t colour = 0xFFFFFFFF;
    float charSpacing = 0.f;
    float underlineDY = 0.f;
    float underlineThickness = 1.f;
    uint32_t underlineColor = 0xFFFFFFFF;
    float scale = 1.f;
    float cosAngle = 1.f;
    float sinAngle = 0.f;
};
