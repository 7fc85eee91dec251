#pragma once
#include "umbr/kernel/aColor.h"
#include "umbr/util/aRect.h"

#include <string>

namespace GUI {

// One named text property of a GUI object, filled by scripts and templates and
// turned into typed settings by the object's EndFillProperties. The parsers read
// from the start of the value with scanf conversions: leading blanks are
// skipped, parsing stops at the first character that does not fit.
class Property {
public:
    std::string value;
    bool isSet = false;

    // "%i": decimal, 0x hexadecimal or 0 octal; 0 when nothing parses.
    int GetInt() const;
    // "%f"; 0 when nothing parses.
    float GetFloat() const;
    // "%hi %hi %hi %hi" into x, y, width, height; missing fields stay 0.
    aRect GetRect() const;
    // "%f %f" into the pair; missing fields keep their values.
    void GetPoint(float& x, float& y) const;
    // "%x" as 0xAARRGGBB; 0 when nothing parses.
    aColor GetColor() const;
    // "%x %x %x %x" into four values, zeroed first.
    void GetColor4(uint32_t (&colors)[4]) const;
    // "%i" not 0: a flag is written as a number.
    bool GetBool() const;
};

} // namespace GUI
