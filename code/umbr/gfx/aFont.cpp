/*
 * Measures and draws single lines of text from a loader's glyph table and texture, at any scale
 * and rotation. Loading picks the loader and resets the style to its values; drawing then shifts
 * the start point for alignment and moves a pen from glyph to glyph. An underscore can act as a
 * mark that underlines the next glyph, painted with one aGDI shared by all fonts. The
 * narrow-string and printf-style forms end in the UTF-16 draw.
 */
#include "umbr/gfx/aFont.h"

#include "umbr/gfx/aFontDataLoaderINI.h"
#include "umbr/gfx/aGDI.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_string.h"
#include "umbr/kernel/aException.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

constexpr char16_t Underscore = 0x5F;

// The underline painter all fonts share, and the graphics server it was made
// for: a painter made before (or for an earlier) server is made again.
struct SharedGDI {
    std::shared_ptr<aGDI> gdi;
    const aGraphServer* server = nullptr;
};

SharedGDI& Shared()
{
    static SharedGDI shared;
    return shared;
}

void EnsureGDI()
{
    SharedGDI& s = Shared();
    // While no graphics server exists, a painter already made is kept. The stored server pointer
    // is only compared here, not used.
    if (!s.gdi || (aGraphServer::get() && s.server != aGraphServer::get())) {
        s.gdi = std::make_shared<aGDI>();
        s.server = aGraphServer::get();
    }
}

} // namespace

aFont::aFont(const std::string& fileName) { load(fileName); }

// Null until some font has gone through load.
aGDI* aFont::sharedGDI() { return Shared().gdi.get(); }

void aFont::load(const std::string& fileName)
{
    EnsureGDI();
    // With another extension the font keeps the loader it had.
    if (file_getExt(fileName) == "ini")
        loader = std::make_shared<aFontDataLoaderINI>(fileName);
    reset();
}

void aFont::reset()
{
    size = 1.f;
    scale = 1.f;
    colour = 0xFFFFFFFF;
    setRotation(0.f);
    if (loader) {
        charSpacing = loader->charSpacing;
        underlineDY = loader->underlineDY;
        underlineThickness = loader->underlineThickness;
        underlineColor = loader->underlineColor;
    }
}

void aFont::setSize(float value)
{
    size = value;
    // A negative value asks for a line height in pixels: with getLineHeight() at 20, -30 gives a
    // scale of 1.5.
    if (value >= 0.f)
        scale = value;
    else if (getLineHeight() > 0.f)
        scale = -value / getLineHeight();
    else
        scale = 0.f; // a pixel height for a font without glyphs
}

void aFont::setRotation(float radians)
{
    angle = radians;
    cosAngle = std::cos(radians);
    sinAngle = std::sin(radians);
}

aVec2 aFont::getTextSize(const std::u16string& text) const
{
    if (!loader)
        return aVec2(0.f, 0.f);
    float width = 0.f;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        const aFontChar* g = loader->findChar(c);
        if (!g)
            continue;
        if (underlineDY != 0.f && c == Underscore)
            continue;
        // Spacing counts only between characters, so the outer sides of the first and last add
        // nothing. Widths 10 and 12 with spaceBefore 1, spaceAfter 1, charSpacing 2 and no kerning
        // give 10 + 3 + 12 + 1 = 26. The pen steps in draw use the same terms and must stay in
        // line with these, or aligned text shifts.
        width += float(g->rect.width);
        if (i > 0)
            width += g->getKerning(text[i - 1]) + g->spaceBefore;
        if (i + 1 < n)
            width += g->spaceAfter + charSpacing;
    }
    return aVec2(width * scale, loader->lineHeight * scale);
}

aVec2 aFont::getTextSize(const std::string& text) const { return getTextSize(a_toWide(text)); }

void aFont::draw(float x, float y, const std::u16string& text, uint32_t flags) const
{
    if (!loader)
        return;
    // At angle 0 these are (1, 0) and (0, 1); at a quarter turn d is (0, -1), so the text runs
    // towards smaller y.
    const aVec2 d(cosAngle, -sinAngle); // along the text
    const aVec2 n(sinAngle, cosAngle);  // down the line
    if (flags & (AlignHCenter | AlignRight | AlignVCenter | AlignBottom)) {
        const aVec2 size2 = getTextSize(text);
        // AlignRight wins over AlignHCenter when both are set, as AlignBottom does over
        // AlignVCenter.
        if (flags & AlignRight) {
            x -= size2.x * d.x;
            y -= size2.x * d.y;
        } else if (flags & AlignHCenter) {
            x -= size2.x / 2.f * d.x;
            y -= size2.x / 2.f * d.y;
        }
        if (flags & AlignBottom) {
            x -= size2.y * n.x;
            y -= size2.y * n.y;
        } else if (flags & AlignVCenter) {
            x -= size2.y / 2.f * n.x;
            y -= size2.y / 2.f * n.y;
        }
    }

    aGDI* gdi = sharedGDI();
    // Set on each draw because other fonts use the same painter; an underline colour of 0 means
    // the text colour.
    if (gdi)
        gdi->color = underlineColor ? underlineColor : colour;

    const aImage* texture = loader->texture.get();
    const aVec2 glyphScale(scale, scale);
    const aVec2 origin(0.f, 0.f);
    aVec2 pen(x, y);
    bool underline = false;
    aVec2 underlineStart;
    const size_t count = text.size();
    for (size_t i = 0; i < count; ++i) {
        const char16_t c = text[i];
        // The mark is not drawn and does not move the pen. It stays pending over characters
        // without a glyph until one is drawn.
        if (underlineDY != 0.f && c == Underscore) {
            underline = true;
            underlineStart = pen;
            continue;
        }
        const aFontChar* g = loader->findChar(c);
        if (!g)
            continue;
        if (i > 0)
            pen = pen + d * ((g->getKerning(text[i - 1]) + g->spaceBefore) * scale);
        if (texture) {
            // Only the drawn position is rounded; the pen keeps its fraction, so errors do not add
            // up along the line.
            if (flags & IntXY)
                texture->drawPartAt(int16_t(std::trunc(pen.x + 0.5f)), int16_t(std::trunc(pen.y + 0.5f)), &g->rect,
                                    colour, &glyphScale, angle, &origin, 0);
            else
                texture->draw(pen.x, pen.y, &g->rect, colour, &glyphScale, angle, &origin, 0);
        }
        pen = pen + d * ((float(g->rect.width) + g->spaceAfter + charSpacing) * scale);
        if (underline) {
            const float u = underlineDY * scale;
            const float t = underlineThickness;
            // The line reaches half a unit beyond the glyph at both ends, and its offset follows
            // the scale while its thickness does not. Unrotated, with the pen going from 100 to
            // 112 at y = 50, u = 18 and t = 2, it covers (99.5, 68) to (112.5, 70).
            const aVec2 p1 = underlineStart - d * 0.5f + n * u;
            const aVec2 p2 = pen + d * 0.5f + n * u;
            const aVec2 p3 = p2 + n * t;
            const aVec2 p4 = p1 + n * t;
            if (gdi)
                gdi->drawQuad(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, true);
            underline = false;
        }
    }
}

void aFont::draw(float x, float y, const std::string& text, uint32_t flags) const
{
    draw(x, y, a_toWide(text), flags);
}

void aFont::draw(float x, float y, const char* text, uint32_t flags) const
{
    draw(x, y, std::string(text ? text : ""), flags);
}

void aFont::drawf(float x, float y, uint32_t flags, const char* format, ...) const
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and args stays fresh for the real
    // formatting.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Empty output (0) and a formatting error (negative) both draw nothing.
    if (needed > 0) {
        std::vector<char> buffer(size_t(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        draw(x, y, std::string(buffer.data(), size_t(needed)), flags);
    }
    va_end(args);
}

aRect aFont::getCharRect(uint16_t code) const
{
    // Here a missing loader is logged, while draw and getTextSize return quietly.
    if (!loader) {
        aException::LogFailure("aFont::getCharRect", "loader", __FILE__, __LINE__);
        return aRect();
    }
    return loader->GetCharInfo(code).rect;
}
