/*
 * Converts the stored text anew on each call, so a changed value shows at once. Results start from
 * defaults that a failed or partial scan leaves in place.
 */
#include "umbr/gui/Property.h"

#include <cstdio>

namespace GUI {

int Property::GetInt() const
{
    int v = 0;
    return std::sscanf(value.c_str(), "%i", &v) == 1 ? v : 0;
}

float Property::GetFloat() const
{
    float v = 0.f;
    return std::sscanf(value.c_str(), "%f", &v) == 1 ? v : 0.f;
}

aRect Property::GetRect() const
{
    short x = 0, y = 0, w = 0, h = 0;
    std::sscanf(value.c_str(), "%hi %hi %hi %hi", &x, &y, &w, &h);
    aRect r;
    r.x = x;
    r.y = y;
    // The scan reads signed shorts, so a width of "-1" is cast to 65535.
    r.width = static_cast<uint16_t>(w);
    r.height = static_cast<uint16_t>(h);
    return r;
}

void Property::GetPoint(float& x, float& y) const
{
    // The caller's values serve as defaults: "5" alone sets x and leaves y.
    std::sscanf(value.c_str(), "%f %f", &x, &y);
}

aColor Property::GetColor() const
{
    unsigned v = 0;
    return std::sscanf(value.c_str(), "%x", &v) == 1 ? aColor(v) : aColor(0);
}

void Property::GetColor4(uint32_t (&colors)[4]) const
{
    unsigned c[4] = {0, 0, 0, 0};
    std::sscanf(value.c_str(), "%x %x %x %x", &c[0], &c[1], &c[2], &c[3]);
    for (int i = 0; i < 4; ++i)
        colors[i] = c[i];
}

bool Property::GetBool() const { return GetInt() != 0; }

} // namespace GUI
