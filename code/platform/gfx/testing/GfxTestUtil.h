/*
 * Small helpers for drawing tests: they make a device, build ARGB textures, draw a one-colour
 * textured quad and read pixels back. Their checks are gtest expectations, so a failure marks the
 * test but lets it run on.
 */
#pragma once
#include "platform/gfx/Device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace testkit::device {
using namespace plat::gfx;

inline std::unique_ptr<Device> Headless(int w = 32, int h = 32)
{
    PresentParams p;
    p.backBufferWidth = w;
    p.backBufferHeight = h;
    auto d = Device::Create(p);
    EXPECT_TRUE(d);
    return d;
}

// Reads as the sampler does: 0 outside the target, and alpha 255 when its format has none.
inline uint32_t Pixel(Device& d, int x, int y) { return d.GetRenderTarget()->TexelAt(x, y) & 0xFFFFFFFF; }
// Gives the stored word without the alpha mask and without a bounds check, so x and y must lie
// inside.
inline uint32_t RawPixel(Texture& t, int x, int y) { return t.TargetPixels()[size_t(y) * t.Width() + x]; }

// A rectangle as a strip with the whole texture on it.
inline void Quad(Device& d, float x, float y, float w, float h, uint32_t colour = 0xFFFFFFFF, float u0 = 0,
                 float v0 = 0, float u1 = 1, float v1 = 1)
{
    const Vertex v[4] = {{x, y, 0, 1, colour, u0, v0},
                         {x + w, y, 0, 1, colour, u1, v0},
                         {x, y + h, 0, 1, colour, u0, v1},
                         {x + w, y + h, 0, 1, colour, u1, v1}};
    EXPECT_EQ(d.DrawPrimitiveUP(Primitive::TriangleStrip, 2, v), Result::Ok);
}

// The list holds at least w * h texels, top row first.
inline TexturePtr Argb(int w, int h, const std::vector<uint32_t>& texels)
{
    TexturePtr t = Texture::Create(w, h, Format::A8R8G8B8, Pool::Managed);
    LockedRect lr;
    EXPECT_EQ(t->Lock(lr, nullptr, false), Result::Ok);
    for (int y = 0; y < h; ++y)
        std::memcpy(lr.bits + y * lr.pitch, &texels[size_t(y) * w], size_t(w) * 4);
    (void)t->Unlock();
    return t;
}
} // namespace testkit::device
