#include "platform/gfx/LinearStretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

using plat::gfx::LinearStretch;

namespace {

// SDL's linear stretch of the same picture into a plain buffer.
std::vector<uint32_t> SdlStretch(std::vector<uint32_t>& src, int sw, int sh, int dw, int dh)
{
    std::vector<uint32_t> out(size_t(dw) * size_t(dh), 0);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), sw, sh, 32, sw * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), dw, dh, 32, dw * 4, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_TRUE(s && d);
    if (s && d) {
        EXPECT_EQ(SDL_SoftStretchLinear(s, nullptr, d, nullptr), 0) << SDL_GetError();
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(d);
    return out;
}

} // namespace

// Every pixel as SDL's own stretch gives it, on either instruction set: up,
// down, odd sizes, one axis only, the game's frame into a larger screen, and
// a reused stretcher that must notice a new size pair.
class LinearStretchSimd : public testing::TestWithParam<plat::gfx::Simd> {};

TEST_P(LinearStretchSimd, SamePixelsAsSdlsLinearStretch)
{
    if (GetParam() == plat::gfx::Simd::Avx2 && plat::gfx::BestSimd() != plat::gfx::Simd::Avx2)
        GTEST_SKIP() << "no AVX2 here";
    struct Case {
        int sw, sh, dw, dh;
    };
    const Case cases[] = {{1024, 768, 1280, 960}, {1024, 768, 800, 600}, {7, 5, 23, 19}, {33, 17, 9, 4},
                          {2, 2, 5, 3},           {64, 48, 64, 97},     {100, 3, 37, 3}, {640, 480, 1366, 1025}};
    std::mt19937 rng(11);
    LinearStretch stretch(GetParam());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        std::vector<uint32_t> src(size_t(c.sw) * size_t(c.sh));
        for (uint32_t& p : src)
            p = uint32_t(rng());
        const std::vector<uint32_t> want = SdlStretch(src, c.sw, c.sh, c.dw, c.dh);
        // A wider row pitch on both sides, with guards that must stay.
        const int pitch = c.dw + 3;
        std::vector<uint32_t> got(size_t(pitch) * size_t(c.dh), 0xDEADBEEF);
        std::vector<uint32_t> padded(size_t(c.sw + 1) * size_t(c.sh), 0);
        for (int y = 0; y < c.sh; ++y)
            std::copy_n(src.begin() + y * c.sw, c.sw, padded.begin() + y * (c.sw + 1));
        stretch.Scale(padded.data(), c.sw, c.sh, size_t(c.sw + 1) * 4, got.data(), c.dw, c.dh, size_t(pitch) * 4);
        int wrong = 0;
        for (int y = 0; y < c.dh; ++y) {
            for (int x = 0; x < pitch; ++x) {
                const uint32_t g = got[size_t(y) * size_t(pitch) + size_t(x)];
                const uint32_t w = x < c.dw ? want[size_t(y) * size_t(c.dw) + size_t(x)] : 0xDEADBEEF;
                if (g != w && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << g << " want " << w;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(LinearStretch, LinearStretchSimd,
                         testing::Values(plat::gfx::Simd::Sse2, plat::gfx::Simd::Avx2),
                         [](const auto& info) { return info.param == plat::gfx::Simd::Avx2 ? "Avx2" : "Sse2"; });
