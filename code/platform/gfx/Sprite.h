#pragma once
#include "platform/gfx/Device.h"

namespace plat::gfx {

struct Vec2 {
    float x = 0.f, y = 0.f;
};

// Draws textured rectangles with scale, rotation about a centre and translation
// through the device, with the device's current states.
// A point p of the source rectangle (0..w, 0..h) lands at
//   q = scale * p;  q' = centre + Rot(angle) (q - centre);  screen = q' + translation
// with Rot(a)(x, y) = (x cos a + y sin a, -x sin a + y cos a): positive angles
// turn counter-clockwise on the y-down screen.
class Sprite {
public:
    explicit Sprite(Device& device) : m_device(device) {}

    Result Begin();
    Result End();
    bool IsOpen() const { return m_open; }

    // `source` null draws the whole texture. The colour multiplies per the
    // current colour operation. Valid only between Begin and End.
    Result Draw(const TexturePtr& texture, const Rect* source, Vec2 scale, Vec2 centre, float angle,
                Vec2 translation, uint32_t colour);

private:
    Device& m_device;
    bool m_open = false;
};

} // namespace plat::gfx
