/*
 * Pins down when back-buffer work may be skipped: bringing the old picture back after a Present,
 * and a clear of the whole buffer. Each case takes a fresh device, presents a known picture, runs
 * one short sequence and compares two opposite corner pixels with the colours expected there. The
 * first test also reads the restore counter, since a needless restore would leave the same pixels.
 */
#include "platform/gfx/testing/GfxTestUtil.h"

using namespace testkit::device;

// After a Present the old picture is copied back before drawing, unless the
// first draw is an opaque copy over the whole back buffer.
TEST(DeviceRestore, OldPictureComesBackUnlessCoveredByAnOpaqueCopy)
{
    constexpr int W = 8, H = 6;
    // Half over Old blends with A = 128/255: red is 128 + 51 * 127/255 = 153 (0x99), and alpha is
    // 64 + 127 = 191 (0xBF). The tint 0x80 takes Opaque's green from 192 to 96 (0x60).
    constexpr uint32_t Old = 0xFF336699, Opaque = 0xFF10C020, Half = 0x80FFFFFF;
    struct Case {
        const char* name;
        uint32_t texel;     // every texel of the picture
        int size;           // picture W x H, or half that size when 2 (drawn scaled)
        float x;            // where the quad starts
        uint32_t colour;
        bool fan;
        Rect viewport;
        bool restored;
        uint32_t corner;    // pixel (0, 0) afterwards
    } cases[] = {
        {"opaque copy", Opaque, 1, 0, 0xFFFFFFFF, false, {0, 0, W, H}, false, Opaque},
        {"opaque copy as a fan", Opaque, 1, 0, 0xFFFFFFFF, true, {0, 0, W, H}, false, Opaque},
        {"translucent", Half, 1, 0, 0xFFFFFFFF, false, {0, 0, W, H}, true, 0xBF99B3CC},
        {"one column short", Opaque, 1, 1, 0xFFFFFFFF, false, {0, 0, W, H}, true, Old},
        {"scaled", Opaque, 2, 0, 0xFFFFFFFF, false, {0, 0, W, H}, true, Opaque},
        {"tinted", Opaque, 1, 0, 0xFF808080, false, {0, 0, W, H}, true, 0xFF086010},
        {"inside a smaller viewport", Opaque, 1, 0, 0xFFFFFFFF, false, {1, 0, W - 1, H}, true, Old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Headless(W, H);
        (void)d->Clear(Old);
        ASSERT_EQ(d->Present(), Result::Ok);
        // Resetting after the Present leaves only the restores caused by the draw under test in
        // the count.
        d->ResetStats();
        // A size of 2 makes a 4 x 3 picture stretched over 8 x 6. It hides everything, yet it is
        // not a texel-exact copy, so a restore is still expected.
        const int pw = W / c.size, ph = H / c.size;
        d->SetTexture(Argb(pw, ph, std::vector<uint32_t>(size_t(pw) * ph, c.texel)));
        (void)d->SetViewport(c.viewport);
        // The last two corners swap with the primitive: a strip ends bottom left, bottom right,
        // while a fan goes round the edge and ends bottom right, bottom left.
        const Vertex v[4] = {{c.x, 0, 0, 1, c.colour, 0, 0},
                             {float(W) + c.x, 0, 0, 1, c.colour, 1, 0},
                             {c.fan ? float(W) + c.x : c.x, float(H), 0, 1, c.colour, c.fan ? 1.f : 0.f, 1},
                             {c.fan ? c.x : float(W) + c.x, float(H), 0, 1, c.colour, c.fan ? 0.f : 1.f, 1}};
        ASSERT_EQ(d->DrawPrimitiveUP(c.fan ? Primitive::TriangleFan : Primitive::TriangleStrip, 2, v), Result::Ok);
        EXPECT_EQ(d->Stats().restores, c.restored ? 1u : 0u);
        EXPECT_EQ(RawPixel(*d->BackBuffer(), 0, 0), c.corner);
        // Old at (0, 0) means that column 0 was missed, by the shifted quad or by the viewport;
        // the far corner was still drawn. In the other cases the whole buffer has one colour.
        EXPECT_EQ(RawPixel(*d->BackBuffer(), W - 1, H - 1), c.corner == Old ? Opaque : c.corner);
    }
}

// A clear of the whole back buffer is put off: an opaque copy over all of it
// makes it unneeded; anything else sees the cleared pixels.
TEST(DeviceRestore, WholeClearIsDoneOnlyWhenSomethingCanSeeIt)
{
    constexpr int W = 8, H = 6;
    // Old is presented first and differs from Cleared, so a clear that was put off and then lost
    // would show up in the corners.
    constexpr uint32_t Old = 0xFF336699, Cleared = 0xFF202020, Opaque = 0xFF10C020;
    enum class Then { OpaqueCopy, ShortCopy, ReadBack, OtherTarget, SmallerClear };
    struct Case {
        const char* name;
        Then then;
        uint32_t corner, farCorner; // pixels (0, 0) and (W - 1, H - 1) afterwards
    } cases[] = {
        {"covered by an opaque copy", Then::OpaqueCopy, Opaque, Opaque},
        {"a copy one column short", Then::ShortCopy, Cleared, Opaque},
        {"read back at once", Then::ReadBack, Cleared, Cleared},
        {"a draw into another target first", Then::OtherTarget, Cleared, Cleared},
        {"a clear of a smaller viewport next", Then::SmallerClear, Cleared, Old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Headless(W, H);
        (void)d->Clear(Old);
        ASSERT_EQ(d->Present(), Result::Ok);
        (void)d->Clear(Cleared);
        // An ASSERT in this lambda leaves only the lambda; the corner checks below still run.
        auto copy = [&](float x) {
            d->SetTexture(Argb(W, H, std::vector<uint32_t>(size_t(W) * H, Opaque)));
            const Vertex v[4] = {{x, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                                 {float(W) + x, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                                 {x, float(H), 0, 1, 0xFFFFFFFF, 0, 1},
                                 {float(W) + x, float(H), 0, 1, 0xFFFFFFFF, 1, 1}};
            ASSERT_EQ(d->DrawPrimitiveUP(Primitive::TriangleStrip, 2, v), Result::Ok);
        };
        switch (c.then) {
        case Then::OpaqueCopy: copy(0); break;
        // Starting at x = 1 leaves column 0 uncovered, so the clear must be visible there.
        case Then::ShortCopy: copy(1); break;
        // No draw follows the clear, so reading the back buffer has to be enough to make it
        // happen.
        case Then::ReadBack: break;
        case Then::OtherTarget:
            ASSERT_EQ(d->SetRenderTarget(Texture::Create(W, H, Format::A8R8G8B8, Pool::Default,
                                                         Texture::UsageRenderTarget)),
                      Result::Ok);
            // This copy covers a target of the same size, but not the back buffer, so it must not
            // cancel the waiting clear.
            copy(0);
            ASSERT_EQ(d->SetRenderTarget(nullptr), Result::Ok); // the back buffer again
            break;
        // The viewport is the bottom right pixel alone. The second clear may change only that
        // pixel, and the earlier whole clear must still reach the rest.
        case Then::SmallerClear:
            (void)d->SetViewport({W - 1, H - 1, 1, 1});
            (void)d->Clear(Old);
            break;
        }
        EXPECT_EQ(RawPixel(*d->BackBuffer(), 0, 0), c.corner);
        EXPECT_EQ(RawPixel(*d->BackBuffer(), W - 1, H - 1), c.farCorner);
    }
}
