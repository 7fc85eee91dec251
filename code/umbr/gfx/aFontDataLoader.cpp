/*
 * Looks glyphs up by character code in the loader's map, where GetCharInfo builds on findChar and
 * replaces its null with a shared empty record.
 */
#include "umbr/gfx/aFontDataLoader.h"

#include "umbr/gfx/aImage.h"

aFontDataLoader::~aFontDataLoader() = default;

const aFontChar& aFontDataLoader::GetCharInfo(uint16_t code) const
{
    static const aFontChar empty;
    const aFontChar* c = findChar(code);
    return c ? *c : empty;
}

const aFontChar* aFontDataLoader::findChar(uint16_t code) const
{
    auto it = chars.find(code);
    return it == chars.end() ? nullptr : &it->second;
}
