/*
 * Stores text attributes that a style can take from its parents. A setter writes its field and
 * marks the matching bit through Assign; a getter asks resolve which style answers for that bit
 * and reads the field there. Nothing is copied down the chain, so a change in a parent shows at
 * the next read. Bits are only added here: setting a value equal to the parent's still cuts that
 * attribute off from later changes above.
 */
#include "umbr/gfx/aTextStyle.h"

namespace {
// Sets an attribute and marks it set in the mask.
template <typename T>
void Assign(T& field, T value, uint32_t& mask, uint32_t bit)
{
    field = value;
    mask |= bit;
}
} // namespace

// The result is never null, since the walk only steps to a parent that exists. With a child of
// mask 0x1 under a root of mask 0, BitFont gives the child and BitSize the root.
const aTextStyle* aTextStyle::resolve(uint32_t bit) const
{
    const aTextStyle* s = this;
    // A chain that loops back on itself ends at the style where it closes.
    for (int depth = 0; s->parent && !(s->mask & bit) && depth < 256; ++depth)
        s = s->parent;
    return s;
}

void aTextStyle::setFont(aFont* value) { Assign(font, value, mask, BitFont); }
void aTextStyle::setSize(float value) { Assign(size, value, mask, BitSize); }
void aTextStyle::setHorzFormat(uint32_t value) { Assign(horzFormat, value, mask, BitHorzFormat); }
void aTextStyle::setVertFormat(uint32_t value) { Assign(vertFormat, value, mask, BitVertFormat); }
void aTextStyle::setLineSpacing(float value) { Assign(lineSpacing, value, mask, BitLineSpacing); }
void aTextStyle::setCharSpacing(float value) { Assign(charSpacing, value, mask, BitCharSpacing); }
void aTextStyle::setColor(uint32_t value) { Assign(colour, value, mask, BitColor); }
void aTextStyle::setForceIntXY(bool value) { Assign(forceIntXY, value, mask, BitForceIntXY); }
void aTextStyle::setWordWrap(bool value) { Assign(wordWrap, value, mask, BitWordWrap); }

aFont* aTextStyle::getFont() const { return resolve(BitFont)->font; }
float aTextStyle::getSize() const { return resolve(BitSize)->size; }
uint32_t aTextStyle::getHorzFormat() const { return resolve(BitHorzFormat)->horzFormat; }
uint32_t aTextStyle::getVertFormat() const { return resolve(BitVertFormat)->vertFormat; }
float aTextStyle::getLineSpacing() const { return resolve(BitLineSpacing)->lineSpacing; }
float aTextStyle::getCharSpacing() const { return resolve(BitCharSpacing)->charSpacing; }
uint32_t aTextStyle::getColor() const { return resolve(BitColor)->colour; }
bool aTextStyle::getForceIntXY() const { return resolve(BitForceIntXY)->forceIntXY; }
bool aTextStyle::getWordWrap() const { return resolve(BitWordWrap)->wordWrap; }
