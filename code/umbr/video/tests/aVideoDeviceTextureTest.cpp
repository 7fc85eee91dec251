/*
 * Draws the same generated frame in two ways, as a plain scaled sprite on a reference device and
 * through aVideoDeviceTexture on a second one, and requires identical back buffers. Both devices
 * get the same background and render states before each draw, so a differing pixel points at the
 * drawing path. Draw-call counts then tell a draw that prepares the scaled picture from one that
 * reuses it.
 */
#include "platform/gfx/Device.h"
#include "platform/gfx/Sprite.h"
#include "umbr/video/aVideoDeviceTexture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace gfx = plat::gfx;

namespace {

struct Scene {
    std::unique_ptr<gfx::Device> device;
    Scene()
    {
        gfx::PresentParams params;
        params.backBufferWidth = 97;
        params.backBufferHeight = 83;
        device = gfx::Device::Create(params);
    }
    // A background of every kind of pixel, opaque and not.
    void Background()
    {
        uint32_t* px = device->GetRenderTarget()->TargetPixels();
        uint32_t seed = 12345;
        // The bound repeats the back buffer size set in the constructor; a smaller buffer there
        // would make this loop write past its end.
        for (int i = 0; i < 97 * 83; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat after short periods, so higher bits are
            // folded into them. The fixed seed gives both scenes the same background.
            px[i] = seed ^ (seed >> 13);
        }
    }
    std::vector<uint32_t> Pixels()
    {
        const gfx::TexturePtr& back = device->BackBuffer();
        return {back->Texels(), back->Texels() + size_t(back->Width()) * back->Height()};
    }
};

// Frame pixels with every alpha, a pattern that changes with the seed.
std::vector<uint32_t> Frame(uint32_t w, uint32_t h, uint32_t seed)
{
    std::vector<uint32_t> px(size_t(w) * h);
    for (size_t i = 0; i < px.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        px[i] = seed;
        // Transparency is tested first, so pixel 35, divisible by both 7 and 5, ends up
        // transparent. The colour bits stay, which exposes filtering that mixes in colour from
        // transparent neighbours.
        if (i % 7 == 0)
            px[i] &= 0x00FFFFFFu; // fully transparent
        else if (i % 5 == 0)
            px[i] |= 0xFF000000u; // opaque
    }
    return px;
}

struct Case {
    const char* name;
    float x, y, sx, sy;
    uint32_t color;
    gfx::ColorOp op;
    gfx::Blend blend;
    gfx::Filter filter;
    gfx::Rect viewport; // empty: the whole target
    bool scaledOnce;    // through the scaled picture
};

} // namespace

// The frame drawn through its scaled picture gives exactly the pixels of the
// frame drawn scaled, for the first draw, the draws after it and a new frame.
TEST(aVideoDeviceTextureTest, ScaledDrawsMatchDrawingTheFrameScaled)
{
    using gfx::Blend;
    using gfx::ColorOp;
    using gfx::Filter;
    // The last three cases each break one condition: the blend, a whole-pixel position, or a scale
    // other than 1. Negative whole positions such as -4 still expect the scaled picture.
    const Case cases[] = {
        {"menu-like: twice as large", 0.f, 20.f, 2.f, 2.f, 0xFFFFFFFF, ColorOp::Modulate, Blend::Normal, Filter::Linear, {}, true},
        {"odd scale", 3.f, -4.f, 1.37f, 1.91f, 0xFFFFFFFF, ColorOp::Modulate, Blend::Normal, Filter::Linear, {}, true},
        {"shrunk", 5.f, 7.f, 0.63f, 0.5f, 0xFFFFFFFF, ColorOp::Modulate, Blend::Normal, Filter::Linear, {}, true},
        {"tinted", 1.f, 2.f, 1.6f, 1.6f, 0x80C04020, ColorOp::Modulate, Blend::Normal, Filter::Linear, {}, true},
        {"added colour", 0.f, 0.f, 2.5f, 1.25f, 0x40102030, ColorOp::Add, Blend::Normal, Filter::Linear, {}, true},
        {"additive blend", -3.f, 9.f, 1.75f, 2.f, 0xFFFFFFFF, ColorOp::Modulate, Blend::Additive, Filter::Linear, {}, true},
        {"point filter", 4.f, 4.f, 3.f, 2.2f, 0xFFFFFFFF, ColorOp::Modulate, Blend::Normal, Filter::Point, {}, true},
        {"clipped by the viewport", 2.f, 3.f, 2.f, 2.f, 0xFFFFFFFF, ColorOp::Modulate, Blend::Normal, Filter::Linear, {10, 12, 40, 30}, true},
        {"multiply blend draws as before", 0.f, 0.f, 2.f, 2.f, 0xFFFFFFFF, ColorOp::Modulate, Blend::Multiply, Filter::Linear, {}, false},
        {"half-pixel offset draws as before", 0.5f, 1.f, 2.f, 2.f, 0xFFFFFFFF, ColorOp::Modulate, Blend::Normal, Filter::Linear, {}, false},
        {"unscaled draws as before", 6.f, 1.f, 1.f, 1.f, 0xFFFFFFFF, ColorOp::Modulate, Blend::Normal, Filter::Linear, {}, false},
    };
    // At the largest scale the frame covers 4 + 31 * 3 = 97 columns, ending exactly at the back
    // buffer's right edge.
    constexpr uint32_t W = 31, H = 23;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New devices for each case keep states such as the viewport from leaking into the next.
        // They are declared before the textures, so they are destroyed after them.
        Scene ref, got;
        ASSERT_TRUE(ref.device && got.device);
        aVideoDeviceTexture video(*got.device, W, H);
        const gfx::TexturePtr plain = gfx::Texture::Create(W, H, gfx::Format::A8R8G8B8, gfx::Pool::Managed);
        auto setStates = [&c](gfx::Device& d) {
            (void)d.SetColorOp(c.op);
            (void)d.SetBlend(c.blend);
            (void)d.SetFilter(c.filter);
            if (!c.viewport.Empty())
                (void)d.SetViewport(c.viewport);
        };
        // Seed 1 comes twice: uploading identical pixels must still count as a new frame and cost
        // the full three draw calls again.
        for (uint32_t seed : {1u, 1u, 2u}) {
            const std::vector<uint32_t> frame = Frame(W, H, seed);
            video.Upload(frame.data(), W, H);
            gfx::LockedRect locked;
            ASSERT_EQ(plain->Lock(locked, nullptr, false), gfx::Result::Ok);
            // Copied row by row because the locked pitch may be larger than W * 4 bytes.
            for (uint32_t y = 0; y < H; ++y)
                std::memcpy(locked.bits + ptrdiff_t(y) * locked.pitch, frame.data() + size_t(y) * W, W * 4);
            (void)plain->Unlock();
            for (int draw = 0; draw < 2; ++draw) {
                // Both backgrounds are restored before each draw, since blending over the previous
                // result would change the second comparison.
                ref.Background();
                got.Background();
                setStates(*ref.device);
                setStates(*got.device);
                gfx::Sprite sprite(*ref.device);
                ASSERT_EQ(sprite.Begin(), gfx::Result::Ok);
                (void)sprite.Draw(plain, nullptr, {c.sx, c.sy}, {}, 0.f, {c.x, c.y}, c.color);
                (void)sprite.End();
                const aVec2 scale(c.sx, c.sy);
                // The counter is cumulative, so only the difference counts. With scaledOnce, two
                // draws of one upload cost 3 + 1 calls, otherwise 1 + 1.
                const uint64_t before = got.device->Stats().drawCalls;
                video.Draw(c.x, c.y, aColor(c.color), nullptr, &scale, 0.f, nullptr);
                ASSERT_EQ(got.Pixels(), ref.Pixels()) << "frame " << seed << " draw " << draw;
                // A new frame is scaled once (where it lies, its pixels) and then copied.
                const uint64_t draws = c.scaledOnce && draw == 0 ? 3 : 1;
                EXPECT_EQ(got.device->Stats().drawCalls - before, draws) << "frame " << seed << " draw " << draw;
                // The states a draw leaves are those of a plain sprite draw.
                EXPECT_EQ(got.device->GetColorOp(), c.op);
                EXPECT_EQ(got.device->GetBlend(), c.blend);
                EXPECT_EQ(got.device->GetFilter(), c.filter);
                EXPECT_EQ(got.device->GetTexture(), video.GetTexture());
                // Background() writes to the current render target while Pixels() reads the back
                // buffer, so a target left switched would also spoil the next draw's comparison.
                EXPECT_EQ(got.device->GetRenderTarget(), got.device->BackBuffer());
                if (!c.viewport.Empty()) {
                    EXPECT_EQ(got.device->GetViewport(), c.viewport);
                }
            }
        }
    }
}
