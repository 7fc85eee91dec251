/*
 * Reads numbers from the start of a text with sscanf, which skips leading white space and stops at
 * the first character that does not fit. The view is copied into a std::string first, because a
 * string_view need not end in the zero that sscanf relies on.
 */
#include "umbr/util/aParse.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int32_t a_toInt(std::string_view text)
{
    std::string s(text);
    int v = 0;
    return std::sscanf(s.c_str(), "%d", &v) == 1 ? v : 0;
}

float a_toFloat(std::string_view text)
{
    std::string s(text);
    float v = 0.f;
    return std::sscanf(s.c_str(), "%f", &v) == 1 ? v : 0.f;
}

bool a_toBool(std::string_view text) { return a_toInt(text) != 0; }

uint32_t a_scanHex(std::string_view text)
{
    std::string s(text);
    unsigned v = 0;
    return std::sscanf(s.c_str(), "%x", &v) == 1 ? v : 0;
}

std::pair<int32_t, int32_t> a_toIntPair(std::string_view text)
{
    std::string s(text);
    int a = 0, b = 0;
    // The count of fields read is not needed: a missing field keeps its zero, so "5" gives {5, 0}.
    std::sscanf(s.c_str(), "%d %d", &a, &b);
    return {a, b};
}

aRect a_toRect(std::string_view text)
{
    std::string s(text);
    short x = 0, y = 0;
    unsigned short w = 0, h = 0;
    std::sscanf(s.c_str(), "%hd %hd %hu %hu", &x, &y, &w, &h);
    aRect r;
    r.x = x;
    r.y = y;
    r.width = w;
    r.height = h;
    return r;
}

aVec2 a_toFloatPair(std::string_view text)
{
    std::string s(text);
    float a = 0.f, b = 0.f;
    std::sscanf(s.c_str(), "%f %f", &a, &b);
    return {a, b};
}
