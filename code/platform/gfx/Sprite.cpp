/*
 * Turns a source rectangle of a texture into four transformed vertices and sends them to the
 * device as a two-triangle strip. Begin and End only flip an open flag; nothing is gathered
 * between them, so every draw that passes the checks calls the device before returning and leaves
 * its texture set there.
 */
#include "platform/gfx/Sprite.h"

#include <cmath>

namespace plat::gfx {

Result Sprite::Begin()
{
    if (m_open)
        return Result::InvalidCall;
    m_open = true;
    return Result::Ok;
}

Result Sprite::End()
{
    if (!m_open)
        return Result::InvalidCall;
    m_open = false;
    return Result::Ok;
}

Result Sprite::Draw(const TexturePtr& texture, const Rect* source, Vec2 scale, Vec2 centre, float angle,
                    Vec2 translation, uint32_t colour)
{
    if (!m_open || !texture)
        return Result::InvalidCall;
    const Rect src = source ? *source : Rect{0, 0, texture->Width(), texture->Height()};
    if (src.Empty())
        return Result::Ok;
    const float c = std::cos(angle), s = std::sin(angle);
    const float tw = float(texture->Width()), th = float(texture->Height());
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the right edge and bit 1 the bottom edge, which gives the strip order
        // top left, top right, bottom left, bottom right.
        const float px = (i & 1) ? float(src.width) : 0.f, py = (i & 2) ? float(src.height) : 0.f;
        // Without rotation the centre cancels out; leaving it out avoids the rounding of
        // subtracting and adding it back.
        if (angle == 0.f) {
            v[i].x = scale.x * px + translation.x;
            v[i].y = scale.y * py + translation.y;
        } else {
            const float qx = scale.x * px - centre.x, qy = scale.y * py - centre.y;
            v[i].x = centre.x + (qx * c + qy * s) + translation.x;
            v[i].y = centre.y + (-qx * s + qy * c) + translation.y;
        }
        v[i].diffuse = colour;
        v[i].u = (float(src.x) + px) / tw;
        v[i].v = (float(src.y) + py) / th;
    }
    m_device.SetTexture(texture);
    return m_device.DrawPrimitiveUP(Primitive::TriangleStrip, 2, v);
}

} // namespace plat::gfx
