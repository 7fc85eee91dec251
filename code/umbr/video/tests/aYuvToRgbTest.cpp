#include "umbr/video/aYuvToRgb.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// Known colours: studio black and white (254: every term is floored), the
// extremes clamped, the alpha already in the pixel kept.
TEST(aYuvToRgb, KnownColoursAndKeptAlpha)
{
    struct Case {
        int y, u, v;
        uint32_t before, after;
    } cases[] = {
        {16, 128, 128, 0xFF000000u, 0xFF000000u},  {235, 128, 128, 0x00123456u, 0x00FEFEFEu},
        {0, 0, 0, 0x80FFFFFFu, 0x80000000u | 0x00008700u}, {255, 255, 255, 0x7F000000u, 0x7FFF7DFFu},
        {81, 90, 240, 0xFF000000u, 0xFFFE0000u},
    };
    for (const Case& c : cases) {
        uint32_t p = c.before;
        aYuvToRgb::Pixel(p, c.y, c.u, c.v);
        EXPECT_EQ(p, c.after) << c.y << "," << c.u << "," << c.v;
    }
}

// The vector rows give the scalar pixels for every value, odd lengths'
// pairs and all, and keep each pixel's alpha.
TEST(aYuvToRgb, VectorRowsMatchTheScalarPixels)
{
    std::mt19937 rng(5);
    for (uint32_t count : {2u, 8u, 14u, 16u, 30u, 1024u}) {
        std::vector<uint8_t> y(count), u(count / 2), v(count / 2);
        for (int round = 0; round < 40; ++round) {
            for (auto& b : y)
                b = uint8_t(rng());
            for (size_t i = 0; i < u.size(); ++i)
                u[i] = uint8_t(rng()), v[i] = uint8_t(rng());
            std::vector<uint32_t> fast(count + 1), slow(count + 1);
            for (uint32_t i = 0; i <= count; ++i)
                fast[i] = slow[i] = uint32_t(rng());
            aYuvToRgb::PairRow(y.data(), u.data(), v.data(), fast.data(), count);
            aYuvToRgb::PairRow(y.data(), u.data(), v.data(), slow.data(), count, true);
            ASSERT_EQ(fast, slow) << count;
        }
    }
}
