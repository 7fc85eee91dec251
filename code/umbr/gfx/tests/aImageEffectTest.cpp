// Blur, glow and grey effects.
#include "umbr/gfx/testing/aImageTestFixture.h"
#include "umbr/gfx/aPixelCodec.h"
#include "umbr/gfx/aStackBlur.h"

#include <algorithm>

using namespace testkit::image;
using imagegen::Picture;

namespace {

// The blur by its definition: weights r + 1 - |i| over edge-repeated samples,
// rows then columns, each pass divided by (r + 1)^2.
std::vector<uint32_t> ReferenceBlur(const std::vector<uint32_t>& in, int w, int h, int r)
{
    auto pass = [&](const std::vector<uint32_t>& src, bool rows) {
        std::vector<uint32_t> out(src.size());
        const int lines = rows ? h : w, count = rows ? w : h;
        for (int line = 0; line < lines; ++line)
            for (int i = 0; i < count; ++i) {
                uint32_t result = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    uint64_t sum = 0;
                    for (int d = -r; d <= r; ++d) {
                        const int j = std::clamp(i + d, 0, count - 1);
                        const uint32_t c = rows ? src[size_t(line * w + j)] : src[size_t(j * w + line)];
                        sum += uint64_t((c >> shift) & 255) * uint64_t(r + 1 - std::abs(d));
                    }
                    result |= uint32_t(sum / uint64_t((r + 1) * (r + 1))) << shift;
                }
                out[rows ? size_t(line * w + i) : size_t(i * w + line)] = result;
            }
        return out;
    };
    return pass(pass(in, true), false);
}

std::vector<uint32_t> Noise(int w, int h, uint32_t seed)
{
    std::vector<uint32_t> v(size_t(w) * size_t(h));
    for (uint32_t& c : v) {
        seed = seed * 1664525u + 1013904223u;
        c = seed;
    }
    return v;
}

class aImageEffect : public Fixture {
protected:
    std::vector<uint32_t> Texels(const plat::gfx::TexturePtr& t)
    {
        std::vector<uint32_t> out;
        for (int y = 0; y < t->Height(); ++y)
            for (int x = 0; x < t->Width(); ++x)
                out.push_back(t->TexelAt(x, y));
        return out;
    }
    // The covered columns of back-buffer row y (pixels not black).
    std::pair<int, int> Covered(int y)
    {
        int first = -1, last = -1;
        for (int x = 0; x < 64; ++x)
            if (Pixel(x, y) != 0xFF000000u) {
                first = first < 0 ? x : first;
                last = x;
            }
        return {first, last + 1};
    }
};

} // namespace

TEST(aStackBlur, MatchesTheWeightedAverage)
{
    for (int r : {1, 2, 5, 40}) {
        SCOPED_TRACE(r);
        const int w = 23, h = 17;
        std::vector<uint32_t> pixels = Noise(w, h, uint32_t(r));
        const std::vector<uint32_t> want = ReferenceBlur(pixels, w, h, r);
        aStackBlur::blur(pixels.data(), w, h, w, r);
        EXPECT_EQ(pixels, want);
    }
    std::vector<uint32_t> same = Noise(4, 4, 7);
    const std::vector<uint32_t> copy = same;
    aStackBlur::blur(same.data(), 4, 4, 4, 0);
    EXPECT_EQ(same, copy);
}

TEST_F(aImageEffect, BlurSizeAndPlacement)
{
    aImage image = FromPicture(imagegen::Blank(10, 10, 0xFFFFFFFF), "white.png");
    const aImage::BloomParam bloom(5, 150.f); // what the game passes: mode 1, radius 5
    ASSERT_TRUE(image.setEffect(aImage::ModeBlur, &bloom));
    aImageData& data = *image.getData();
    const aImage::TextureInfo& blurred = data.textures[aImageData::Blurred];
    ASSERT_TRUE(blurred.texture);
    EXPECT_EQ(blurred.width, 20);
    EXPECT_EQ(blurred.height, 20);
    EXPECT_EQ(image.getCurrent(), &blurred);
    EXPECT_EQ(image.getWidth(), 20);
    EXPECT_EQ(data.effects, std::vector<uint32_t>{aImage::ModeBlur});
    EXPECT_EQ(data.bloom->radius, 5);
    EXPECT_EQ(data.bloom->intensity, 1.f); // mode 1 leaves the intensity alone

    // The blurred texture is the work field blurred: transparent grey around
    // the picture at (5, 5).
    std::vector<uint32_t> field(400, 0x00808080);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            field[size_t(y * 20 + x)] = 0xFFFFFFFF;
    EXPECT_EQ(Texels(blurred.texture), ReferenceBlur(field, 20, 20, 5));

    // Mode 1 without a source covers x to x + 20, not shifted back.
    Begin();
    image.draw(20.f, 20.f);
    End();
    EXPECT_EQ(Covered(30), std::make_pair(20, 40));

    // Mode 2: the glow covers x - 5 to x + 15 around the picture at x to x + 10.
    const aImage::BloomParam glow(5, 1.f);
    ASSERT_TRUE(image.setEffect(aImage::ModeGlow, &glow));
    EXPECT_EQ(image.getCurrent(), &data.textures[aImageData::Normal]);
    EXPECT_EQ(data.effects, std::vector<uint32_t>{aImage::ModeBlur}); // one record, one entry
    Begin();
    image.draw(20.f, 20.f);
    End();
    EXPECT_EQ(Covered(25), std::make_pair(15, 35));
    EXPECT_EQ(Pixel(25, 25), 0xFFFFFFFFu);
}

TEST_F(aImageEffect, BlurIsBuiltOnlyWhenTheRadiusChanges)
{
    aImage image = FromPicture(imagegen::Blank(8, 6, 0xFF204080), "p.png");
    aImageData& data = *image.getData();
    const aImage::BloomParam zero(0, 1.f);
    ASSERT_TRUE(image.setEffect(aImage::ModeBlur, &zero));
    EXPECT_FALSE(data.textures[aImageData::Blurred].texture); // radius 0 builds nothing

    const aImage::BloomParam three(3, 1.f);
    image.setEffect(aImage::ModeBlur, &three);
    const plat::gfx::TexturePtr built = data.textures[aImageData::Blurred].texture;
    ASSERT_TRUE(built);
    image.setEffect(aImage::ModeBlur, &three);
    EXPECT_EQ(data.textures[aImageData::Blurred].texture, built); // no work again
    const aImage::BloomParam four(4, 1.f);
    image.setEffect(aImage::ModeBlur, &four);
    EXPECT_NE(data.textures[aImageData::Blurred].texture, built);
    EXPECT_EQ(data.textures[aImageData::Blurred].width, 16);

    // Building the picture again re-applies the effects list.
    data.createTexture();
    ASSERT_TRUE(data.textures[aImageData::Blurred].texture);
    EXPECT_EQ(data.textures[aImageData::Blurred].width, 16);

    // Radii too large for a texture fail with the log line and leave no texture.
    const aImage::BloomParam huge(5000, 1.f);
    image.setEffect(aImage::ModeBlur, &huge);
    EXPECT_TRUE(log.HasLine("aImage: Failed create empty texture for blur 10008 x 10006"));
    EXPECT_FALSE(data.textures[aImageData::Blurred].texture);
    const aImage::BloomParam negative(-4, 1.f);
    image.setEffect(aImage::ModeBlur, &negative);
    EXPECT_TRUE(log.HasLine("aImage: Failed create empty texture for blur 0 x -2"));
}

TEST_F(aImageEffect, SixteenBitBlurUsesTheCodec)
{
    aImage image = FromPicture(imagegen::Blank(4, 4, 0xFFF0F0F0), "p.png", 26);
    const aImage::BloomParam bloom(2, 1.f);
    image.setEffect(aImage::ModeBlur, &bloom);
    const plat::gfx::TexturePtr& blurred = image.getData()->textures[aImageData::Blurred].texture;
    ASSERT_TRUE(blurred);
    EXPECT_EQ(blurred->GetFormat(), plat::gfx::Format::A4R4G4B4);
    // Work field through the codec: 0x0888 around the picture's 0xFFFF.
    std::vector<uint32_t> field(64, aPixelCodec::decode(26, 0x0888));
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            field[size_t(y * 8 + x)] = aPixelCodec::decode(26, 0xFFFF);
    std::vector<uint32_t> want = ReferenceBlur(field, 8, 8, 2);
    plat::gfx::LockedRect locked;
    ASSERT_EQ(blurred->Lock(locked, nullptr, true), plat::gfx::Result::Ok);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(aPixelCodec::toColor(26, locked.bits + 2 * i), aPixelCodec::decode(26, aPixelCodec::encode(26, want[size_t(i)])));
    (void)blurred->Unlock();
}

TEST_F(aImageEffect, CopiesShowTheNormalPictureAndShareEffects)
{
    aImage image = FromPicture(imagegen::Blank(6, 6, 0xFF336699), "p.png");
    const aImage::BloomParam bloom(2, 1.f);
    image.setEffect(aImage::ModeBlur, &bloom);
    aImage copy(image);
    EXPECT_EQ(copy.getMode(), aImage::ModeNormal);
    EXPECT_EQ(copy.getCurrent(), &copy.getData()->textures[aImageData::Normal]);
    const aImage::BloomParam wider(3, 1.f);
    copy.setEffect(aImage::ModeBlur, &wider);
    EXPECT_EQ(image.getCurrent()->width, 12); // the shared blurred record

    EXPECT_TRUE(copy.setEffect(aImage::ModeNormal));
    EXPECT_EQ(copy.getCurrent()->width, 6);

    // Modes above 3 are kept and draw like 0: the current record, no glow.
    aImage plain(image);
    EXPECT_TRUE(plain.setEffect(7));
    EXPECT_EQ(plain.getMode(), 7u);
    Begin();
    plain.draw(0.f, 0.f);
    End();
    EXPECT_EQ(Pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(Pixel(6, 0), 0xFF000000u);
}

TEST_F(aImageEffect, GlowAlphaIsClamped)
{
    // Intensities above 1 give the full alpha (not wrapped round past 255):
    // 1.5 draws like 1.0; 0.5 draws fainter.
    aImage image = FromPicture(imagegen::Blank(10, 10, 0xFFFFFFFF), "white.png");
    auto row = [&](float intensity) {
        const aImage::BloomParam glow(5, intensity);
        image.setEffect(aImage::ModeGlow, &glow);
        Begin();
        image.draw(20.f, 20.f);
        End();
        std::vector<uint32_t> out;
        for (int x = 14; x < 36; ++x)
            out.push_back(Pixel(x, 24));
        return out;
    };
    const std::vector<uint32_t> one = row(1.f), more = row(1.5f), half = row(0.5f), none = row(-2.f);
    EXPECT_EQ(more, one);
    EXPECT_NE(half, one);
    EXPECT_GT(Ch(one[3], 16), Ch(half[3], 16)); // x = 17, in the glow only
    EXPECT_EQ(none[3], 0xFF000000u);            // negative intensities draw no glow
    EXPECT_EQ(none[8], 0xFFFFFFFFu);            // but the picture
}

TEST_F(aImageEffect, GrayScale)
{
    Picture p = imagegen::Blank(4, 2, 0x801E3C5B); // (30, 60, 91), alpha 0x80
    p.At(3, 1) = 0xFFFFFFFF;
    aImage image = FromPicture(p, "p.png");
    aImage other(image);
    ASSERT_TRUE(image.setEffect(aImage::ModeGrayScale));
    aImageData& data = *image.getData();
    ASSERT_TRUE(data.textures[aImageData::Gray].texture);
    EXPECT_EQ(image.getCurrent(), &data.textures[aImageData::Gray]);
    EXPECT_EQ(data.textures[aImageData::Gray].texture->TexelAt(0, 0), 0x803C3C3Cu); // 60
    EXPECT_EQ(data.textures[aImageData::Gray].texture->TexelAt(3, 1), 0xFFFFFFFFu);
    EXPECT_EQ(image.getPixel(0, 0), 0x801E3C5Bu); // the normal picture is unchanged
    EXPECT_EQ(data.effects, std::vector<uint32_t>{aImage::ModeGrayScale});

    // In place: the picture itself turns grey for every handle sharing it.
    const aImage::GrayScaleParam inPlace(true);
    ASSERT_TRUE(image.setEffect(aImage::ModeGrayScale, &inPlace));
    EXPECT_EQ(image.getCurrent(), &data.textures[aImageData::Normal]);
    EXPECT_EQ(other.getPixel(0, 0), 0x803C3C3Cu);

    // A4R4G4B4: the stored nibbles read back as 0x30 per channel.
    aImage sixteen = FromPicture(imagegen::Blank(2, 2, 0xFF1E3C5B), "q.png", 26);
    sixteen.setEffect(aImage::ModeGrayScale, &inPlace);
    EXPECT_EQ(sixteen.getPixel(1, 1), 0xF0303030u);
}

TEST_F(aImageEffect, NoEffectsWithoutAPicture)
{
    aImage broken(m_dir + "/none.png", 21, 21);
    const aImage::BloomParam bloom(5, 1.f);
    EXPECT_TRUE(broken.setEffect(aImage::ModeBlur, &bloom));
    EXPECT_FALSE(broken.getData()->textures[aImageData::Blurred].texture);
    EXPECT_TRUE(broken.setEffect(aImage::ModeGrayScale));
    EXPECT_FALSE(broken.getData()->textures[aImageData::Gray].texture);
    EXPECT_FALSE(broken.setEffect(aImage::ModeNormal));
    Begin(0xFF102030);
    broken.draw(0.f, 0.f);
    End();
    EXPECT_EQ(Pixel(0, 0), 0xFF102030u);
}
