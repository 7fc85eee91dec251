/*
 * Turns an ini description into a font's texture, metrics, glyph map and kerning. Construction
 * loads at once, and a later Load on the same object starts again from the defaults. General
 * settings come first, then the glyphs, then the kerning pairs, which attach only to glyphs
 * already read, so the last two steps can't be swapped.
 */
#include "umbr/gfx/aFontDataLoaderINI.h"

#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/a_log.h"
#include "umbr/util/aParse.h"

#include <cstdio>

aFontDataLoaderINI::aFontDataLoaderINI(const std::string& fileName) { Load(fileName); }

uint32_t aFontDataLoaderINI::mapFormat(int32_t value)
{
    switch (value) {
    case 565: return 23;
    case 1555: return 25;
    case 4444: return 26;
    case 8888: return 21;
    default: return 0;
    }
}

void aFontDataLoaderINI::Load(const std::string& fileName)
{
    // Needed on a repeated load: the underline values are overwritten only when their keys exist,
    // and lineHeight only grows in the glyph loop.
    lineHeight = 0.f;
    underlineDY = 0.f;
    underlineThickness = 1.f;
    underlineColor = 0xFFFFFFFF;

    aOptionsFile ini(fileName);
    if (!ini.SelectSection("General")) {
        // Read the general keys from an empty section: every one is missing.
        ini.AddSection("General");
        ini.SelectSection("General");
    }
    uint32_t format16 = mapFormat(ini.GetInt("Format16"));
    uint32_t format32 = mapFormat(ini.GetInt("Format32"));
    if (format16 == 0 || format32 == 0)
        a_log("aFont. Unknown texture format: %s", fileName.c_str());

    // The texture is named relative to the description's folder. An unknown format was only
    // logged, so 0 is passed on here.
    texture = std::make_shared<aImage>(file_getDir(fileName) + ini.GetValue("Texture"), format16, format32);

    charSpacing = a_toFloat(ini.GetValue("CharSpacing"));
    if (ini.HasKey("UnderlineDY"))
        underlineDY = ini.GetFloatDef("UnderlineDY", 0.f);
    if (ini.HasKey("UnderlineThickness"))
        underlineThickness = ini.GetFloatDef("UnderlineThickness", 1.f);
    if (ini.HasKey("UnderlineColor")) {
        unsigned value = 0;
        if (std::sscanf(ini.GetValue("UnderlineColor").c_str(), "%x", &value) == 1)
            underlineColor = value;
    }

    chars.clear();
    if (ini.SelectSection("Charlist")) {
        for (bool k = ini.FirstKey(); k && !ini.IsKeysEnd(); k = ini.NextKey()) {
            unsigned code = 0;
            if (std::sscanf(ini.GetKeyName().c_str(), "%X", &code) != 1 || code >= 0x10000)
                continue;
            // The map key has 16 bits, so larger codes were skipped above. A repeated code refills
            // the same glyph.
            aFontChar& c = chars[uint16_t(code)];
            short x = 0, y = 0, w = 0, h = 0;
            float before = 0.f, after = 0.f;
            // Numbers missing at the end stay 0: "0 0 8 12" gives an 8 x 12 glyph without extra
            // spacing.
            std::sscanf(ini.GetKeyValue().c_str(), "%hi %hi %hi %hi %f %f", &x, &y, &w, &h, &before, &after);
            c.rect.Set(x, y, w, h);
            c.spaceBefore = before;
            c.spaceAfter = after;
            if (float(c.rect.height) > lineHeight)
                lineHeight = float(c.rect.height);
        }
    }

    if (ini.SelectSection("KerningPairs")) {
        for (bool k = ini.FirstKey(); k && !ini.IsKeysEnd(); k = ini.NextKey()) {
            unsigned previous = 0, next = 0;
            float amount = 0.f;
            if (std::sscanf(ini.GetKeyValue().c_str(), "%X %X %f", &previous, &next, &amount) < 2)
                continue;
            if (previous >= 0x10000 || next >= 0x10000)
                continue;
            // The pair is stored with its second glyph under the first one's code, and a pair
            // whose second glyph is unknown is dropped.
            auto it = chars.find(uint16_t(next));
            if (it != chars.end())
                it->second.kerning[uint16_t(previous)] = amount;
        }
    }
}
