/*
 * Breaks a text into lines for a box and draws them glyph by glyph. The setters mostly just mark
 * the block dirty; setParent resolves the style, and when something that affects the layout has
 * changed it runs layout() and measures the text again. The lines it stores hold ranges into the
 * text, widths already multiplied by the font size and the extra space per blank for justified
 * text. isFit and draw work from those stored results, so setParent has to come after a change and
 * before them.
 */
#include "umbr/gfx/aTextBlock.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/a_string.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t Blank = 32;
constexpr char16_t CR = 13;
constexpr char16_t LF = 10;

bool IsLineEnd(char16_t c) { return c == CR || c == LF; }

} // namespace

// A width or height of 0 means that side follows the text. An empty text starts clean, as there is
// nothing to lay out.
aTextBlock::aTextBlock(const std::u16string& text_, uint16_t width, uint16_t height)
    : text(text_), boxWidth(float(width)), boxHeight(float(height)), autoWidth(width == 0),
      autoHeight(height == 0), dirty(!text_.empty())
{
}

void aTextBlock::setText(const std::u16string& value)
{
    text = value;
    dirty = true;
}

void aTextBlock::setSize(uint16_t w, uint16_t h)
{
    const bool sameW = boxWidth == float(w) || (w == 0 && autoWidth);
    const bool sameH = boxHeight == float(h) || (h == 0 && autoHeight);
    if (sameW && sameH)
        return;
    autoWidth = w == 0;
    autoHeight = h == 0;
    // For an automatic side this is provisional: dirty is set below, and the next setParent
    // computes it again with the borders.
    boxWidth = w ? float(w) : textWidth;
    boxHeight = h ? float(h) : textHeight;
    dirty = true;
}

void aTextBlock::setBorders(uint16_t hb, uint16_t vb)
{
    if (hb == hBorder && vb == vBorder)
        return;
    hBorder = hb;
    vBorder = vb;
    // With an automatic width nothing is wrapped, so borders cannot move a line break and
    // adjusting the box is enough. With a fixed width they change the room for text, and the lines
    // must be made again.
    if (autoWidth) {
        if (autoHeight)
            boxHeight = textHeight + 2.f * float(vb);
        boxWidth = textWidth + 2.f * float(hb);
    } else {
        dirty = true;
    }
}

void aTextBlock::setParent(aTextStyle* parent)
{
    style.parent = parent;
    aFont* f = style.getFont();
    const float s = style.getSize();
    const float ls = style.getLineSpacing();
    const float cs = style.getCharSpacing();
    const bool ww = style.getWordWrap();
    // Only values that affect measuring are compared. Colour and alignment are missing on purpose:
    // draw reads them from the style each time, so changing them needs no new layout.
    if (!dirty && f == font && s == size && ls == lineSpacing && cs == charSpacing && ww == wordWrap)
        return;
    font = f;
    size = s;
    lineSpacing = ls;
    charSpacing = cs;
    wordWrap = ww;
    dirty = false;
    layout();

    // Line widths come from layout() already scaled by size, while the height is scaled once at
    // the end: 3 lines of height 20 with spacing 2 at size 0.5 make (60 + 4) * 0.5 = 32.
    textWidth = 0.f;
    for (const Line& l : lines)
        textWidth = std::max(textWidth, l.width);
    const float lineHeight = font ? font->getLineHeight() : 0.f;
    const float count = float(lines.size());
    textHeight = count * lineHeight;
    if (lines.size() > 1)
        textHeight += (count - 1.f) * lineSpacing;
    textHeight *= size;
    if (autoHeight)
        boxHeight = textHeight + 2.f * float(vBorder);
    if (autoWidth)
        boxWidth = textWidth + 2.f * float(hBorder);
}

// Greedy line breaking: each turn of the outer loop takes as many characters as fit, returns to
// the last word break if a word was cut, then steps over the line end or the blanks. A line end
// that closes the text adds no empty line after it, but two in a row do give an empty line between
// them.
void aTextBlock::layout()
{
    lines.clear();
    const aFontDataLoader* glyphs = font ? font->getLoader().get() : nullptr;
    if (text.empty() || !glyphs)
        return;
    const size_t n = text.size();
    const float avail = boxWidth - 2.f * float(hBorder);
    const bool wrap = wordWrap && !autoWidth;
    const float fontSpacing = font->charSpacing;

    size_t lineStart = 0;
    while (lineStart < n) {
        float width = 0.f, carry = 0.f;
        uint32_t count = 0, blanks = 0;
        bool haveBreak = false;
        float breakWidth = 0.f;
        uint32_t breakCount = 0, breakBlanks = 0;
        bool leading = true;
        size_t k = lineStart;
        for (; k < n; ++k) {
            const char16_t c = text[k];
            if (IsLineEnd(c))
                break;
            const aFontChar& g = glyphs->GetCharInfo(c);
            float adv = float(g.rect.width);
            // The gap before a character belongs to the pair it forms with the previous one, so
            // the first character of a line counts with its bare width.
            if (count > 0) {
                const char16_t prev = text[k - 1];
                adv += carry + glyphs->GetCharInfo(prev).spaceAfter + g.getKerning(prev) + fontSpacing +
                       charSpacing + g.spaceBefore;
            }
            const float advS = adv * size;
            // Requiring count > 0 lets every line take at least one character, however narrow the
            // box; otherwise the outer loop would never advance.
            if (wrap && count > 0 && width + advS > avail)
                break;
            // Remembers the state before the first blank of a run, so a line cut there ends with
            // the word. Blanks that open a line are neither break points nor counted for
            // justifying.
            if (c == Blank && !leading) {
                if (text[k - 1] != Blank) {
                    haveBreak = true;
                    breakWidth = width;
                    breakCount = count;
                    breakBlanks = blanks;
                }
                ++blanks;
            }
            if (c != Blank)
                leading = false;
            if (advS > 0.f) {
                width += advS;
                carry = 0.f;
            } else {
                carry = adv; // handed on to the next character, never shortens the line
            }
            ++count;
        }
        // Cut inside a word: go back to before the blanks that precede it.
        if (k < n && !IsLineEnd(text[k]) && text[k] != Blank && haveBreak && breakCount > 0) {
            width = breakWidth;
            count = breakCount;
            blanks = breakBlanks;
        }
        const size_t end = lineStart + count;
        float extra = 0.f;
        // Only lines ended by wrapping are stretched, not the last one or one before a line end.
        // With "a b cd", 10 per character and room for 45, 'c' would reach 50, so the line goes
        // back to "a b": width 30, one blank, extra 15. The next line starts at "cd".
        if (wrap && end < n && blanks > 0 && avail - width != 0.f && !IsLineEnd(text[end]))
            extra = (avail - width) / float(blanks);
        lines.push_back(Line{uint32_t(lineStart), count, width, extra});

        lineStart = end;
        if (lineStart >= n)
            break;
        // CR followed by LF is one line end; either one alone counts as well.
        if (text[lineStart] == CR) {
            lineStart += (lineStart + 1 < n && text[lineStart + 1] == LF) ? 2 : 1;
        } else if (text[lineStart] == LF) {
            lineStart += 1;
        } else {
            while (lineStart < n && text[lineStart] == Blank)
                ++lineStart;
        }
    }
}

// An automatic side follows the text and is not tested.
bool aTextBlock::isFit() const
{
    if (!autoWidth && boxWidth < textWidth + 2.f * float(hBorder))
        return false;
    if (!autoHeight && boxHeight < textHeight + 2.f * float(vBorder))
        return false;
    return true;
}

void aTextBlock::draw(const aVec2& pos, const aVec2* scale, float angle, const aVec2* center) const
{
    const aFontDataLoader* glyphs = font ? font->getLoader().get() : nullptr;
    if (!glyphs)
        return;
    const aImage* texture = glyphs->texture.get();
    if (!texture)
        return;
    const uint32_t colour = style.getColor();
    const bool intXY = style.getForceIntXY();
    const uint32_t horz = style.getHorzFormat();
    const uint32_t vert = style.getVertFormat();

    const aVec2 S = scale ? *scale : aVec2(1.f, 1.f);
    // S scales distances in the box; G also holds the font size and scales the glyphs' own
    // measures.
    const aVec2 G(size * S.x, size * S.y);
    const float lineStep = glyphs->lineHeight * G.y;

    // The 0.1 margins absorb rounding, so a glyph that ends exactly at the border is not dropped.
    const float left = float(hBorder) * S.x + pos.x - 0.1f;
    const float right = (boxWidth - float(hBorder)) * S.x + pos.x + 0.1f;
    const float top = float(vBorder) * S.y + pos.y;
    const float bottom = (boxHeight - float(vBorder)) * S.y + pos.y + 0.1f;

    aVec2 C;
    const bool rotate = angle != 0.f;
    if (rotate) {
        C = center ? *center : aVec2(boxWidth / 2.f, boxHeight / 2.f);
        // Changes the centre from box units to glyph units, since each glyph is drawn at scale G,
        // which contains size.
        if (size != 0.f)
            C = aVec2(C.x / size, C.y / size);
    }

    float y;
    if (vert == aTextStyle::VertBottom)
        y = pos.y + (boxHeight - float(vBorder) - textHeight) * S.y;
    else if (vert == aTextStyle::VertCenter)
        y = pos.y + S.y * (boxHeight - textHeight) / 2.f;
    else
        y = pos.y + S.y * float(vBorder);

    const float fontSpacing = font->charSpacing;
    for (const Line& line : lines) {
        // A line that starts above the inner box is skipped whole, as happens when bottom-aligned
        // text is too tall; the first line passing the bottom ends the drawing.
        if (y < top) {
            y += lineSpacing * G.y + lineStep;
            continue;
        }
        if (y + lineStep > bottom)
            break;
        float offset;
        if (horz == aTextStyle::HorzRight)
            offset = boxWidth - float(hBorder) - line.width;
        else if (horz == aTextStyle::HorzCenter)
            offset = (boxWidth - line.width) / 2.f;
        else
            offset = float(hBorder);
        float penX = pos.x + S.x * offset;
        bool leading = true;
        // setText can shorten the text before setParent makes new lines, so the stored range is
        // cut to the present length.
        const size_t end = std::min<size_t>(size_t(line.start) + line.count, text.size());
        for (size_t k = line.start; k < end; ++k) {
            const char16_t c = text[k];
            const aFontChar& g = glyphs->GetCharInfo(c);
            if (k > line.start) {
                const char16_t prev = text[k - 1];
                penX += (g.spaceBefore + g.getKerning(prev) + glyphs->GetCharInfo(prev).spaceAfter) * G.x;
            }
            if (penX + float(g.rect.width) * G.x > right)
                break;
            if (penX >= left && g.rect.width && g.rect.height) {
                aVec2 centre;
                // Expresses the block's centre relative to this glyph, so all glyphs turn about
                // one point. With a box width of 100, size 0.5 and scale 1, C.x is 100; a glyph 30
                // to the right gets 100 - 30 / 0.5 = 40, which is 20 when drawn, the same as 50 -
                // 30.
                if (rotate)
                    centre = aVec2(G.x != 0.f ? C.x - (penX - pos.x) / G.x : C.x,
                                   G.y != 0.f ? C.y - (y - pos.y) / G.y : C.y);
                const aVec2* c2 = rotate ? &centre : nullptr;
                if (intXY)
                    texture->drawPartAt(int16_t(std::trunc(penX + 0.5f)), int16_t(std::trunc(y + 0.5f)), &g.rect,
                                        colour, &G, angle, c2, 0);
                else
                    texture->draw(penX, y, &g.rect, colour, &G, angle, c2, 0);
            }
            penX += (fontSpacing + float(g.rect.width) + charSpacing) * G.x;
            // Leading blanks get no extra space, just as layout() left them out of its count. The
            // extra is scaled by S and not G because it was computed from widths that already
            // include size.
            if (c != Blank)
                leading = false;
            else if (!leading && horz == aTextStyle::HorzWidth)
                penX += line.extra * S.x;
        }
        y += lineSpacing * G.y + lineStep;
    }
}

// Names are compared in lower case; an unknown one gives left alignment.
uint32_t aTextBlock::parseHorzFormat(const std::string& name)
{
    const std::string n = a_toLower(name);
    if (n == "right")
        return aTextStyle::HorzRight;
    if (n == "center")
        return aTextStyle::HorzCenter;
    if (n == "width")
        return aTextStyle::HorzWidth;
    return aTextStyle::HorzLeft;
}

// Works like parseHorzFormat, with the top as the fallback.
uint32_t aTextBlock::parseVertFormat(const std::string& name)
{
    const std::string n = a_toLower(name);
    if (n == "bottom")
        return aTextStyle::VertBottom;
    if (n == "center")
        return aTextStyle::VertCenter;
    return aTextStyle::VertTop;
}
