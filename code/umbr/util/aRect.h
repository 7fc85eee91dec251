#pragma once
#include <cstdint>

// Screen or image rectangle: signed 16-bit position, unsigned 16-bit size.
// Covers x <= px < x + width and y <= py < y + height.
struct aRect {
    int16_t x = 0;
    int16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;

    aRect() = default;
    aRect(int x_, int y_, int w, int h) { Set(x_, y_, w, h); }

    void Set(int x_, int y_, int w, int h)
    {
        x = static_cast<int16_t>(x_);
        y = static_cast<int16_t>(y_);
        width = static_cast<uint16_t>(w);
        height = static_cast<uint16_t>(h);
    }
    int Right() const { return int(x) + int(width); }
    int Bottom() const { return int(y) + int(height); }

    bool Contains(int px, int py) const { return x <= px && px < Right() && y <= py && py < Bottom(); }
    bool Intersects(const aRect& o) const
    {
        return x < o.Right() && y < o.Bottom() && o.x < Right() && o.y < Bottom();
    }
    aRect Intersect(const aRect& o) const;
    aRect Union(const aRect& o) const;
    void Extend(int px, int py);

    bool operator==(const aRect&) const = default;
};
