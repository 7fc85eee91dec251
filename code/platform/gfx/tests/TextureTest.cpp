/*
 * Checks texel encoding and decoding, then the textures built on them: lock rules and layout, the
 * opaque flag, block decompression, drawing and copying between formats. Texels are written
 * through a lock or a load and read back with TexelAt or from the back buffer, so what is compared
 * is the decoded colour. The opaque flag is read after the unlock that ends a write.
 */
#include "platform/gfx/testing/GfxTestUtil.h"

#include "platform/core/LittleEndian.h"
#include "platform/gfx/Format.h"

#include <algorithm>

using namespace testkit::device;

TEST(Format, SixteenBitTexelsRoundTrip)
{
    // X1R5G5B5 is left out because its unused bit does not survive: encoding sets it, so texel
    // 0x0000 would come back as 0x8000.
    for (Format f : {Format::R5G6B5, Format::A1R5G5B5, Format::A4R4G4B4}) {
        // The counter is wider than a texel; a 16-bit one would wrap to 0 after 65535 and never
        // end the loop.
        for (uint32_t v = 0; v < 65536; ++v) {
            uint8_t in[2];
            plat::le::Write16(in, uint16_t(v));
            uint8_t out[2];
            format::Encode(f, format::Decode(f, in), out);
            ASSERT_EQ(plat::le::Read16(out), v) << "format " << int(f);
        }
    }
}

TEST(Format, CodecTable)
{
    // Example: 0x80123456 in R5G6B5 keeps red 2, green 13 and blue 10, packed as 0x11AA. Widening
    // repeats the top bits below, so blue 10 becomes 10 * 8 + 2 = 0x52.
    struct Case {
        Format format;
        uint32_t argb;
        uint32_t texel;   // Encode(argb), truncating
        uint32_t sampled; // Decode(texel), short fields widened
    } cases[] = {
        {Format::R5G6B5, 0xFFFF0000, 0xF800, 0xFFFF0000},
        {Format::R5G6B5, 0x80123456, 0x11AA, 0xFF103452},
        {Format::A1R5G5B5, 0x80FFFFFF, 0xFFFF, 0xFFFFFFFF},
        {Format::A1R5G5B5, 0x7FFFFFFF, 0x7FFF, 0x00FFFFFF},
        {Format::A4R4G4B4, 0xF0F0F0F0, 0xFFFF, 0xFFFFFFFF},
        {Format::A4R4G4B4, 0x8F7F6F5F, 0x8765, 0x88776655},
        {Format::X1R5G5B5, 0x00FF0000, 0xFC00, 0xFFFF0000},
        {Format::R8G8B8, 0x00112233, 0x112233, 0xFF112233},
        {Format::X8R8G8B8, 0x00112233, 0x00112233, 0xFF112233},
        {Format::A8R8G8B8, 0x40112233, 0x40112233, 0x40112233},
    };
    for (const Case& c : cases) {
        // Zeroed because some formats write only two or three bytes, while the comparison below
        // reads four.
        uint8_t bytes[4] = {};
        format::Encode(c.format, c.argb, bytes);
        const uint32_t texel = plat::le::Read32(bytes);
        EXPECT_EQ(texel, c.texel) << int(c.format);
        EXPECT_EQ(format::Decode(c.format, bytes), c.sampled) << int(c.format);
    }
}

TEST(Texture, LockedBytesFollowTheFormat)
{
    struct Case {
        Format format;
        int bytes;
    } cases[] = {{Format::A8R8G8B8, 4}, {Format::X8R8G8B8, 4}, {Format::R8G8B8, 3}, {Format::R5G6B5, 2},
                 {Format::X1R5G5B5, 2}, {Format::A1R5G5B5, 2}, {Format::A4R4G4B4, 2}, {Format::DXT3, 4}};
    for (const Case& c : cases) {
        TexturePtr t = Texture::Create(5, 3, c.format, Pool::Managed);
        ASSERT_TRUE(t);
        LockedRect lr;
        // Smaller than the texture and away from its origin, so that a pitch or an offset computed
        // from the area instead of the texture is noticed.
        const Rect area{1, 1, 3, 2};
        ASSERT_EQ(t->Lock(lr, &area, false), Result::Ok);
        EXPECT_EQ(lr.pitch, 5 * c.bytes);
        // A texel written at the area's corner reads back through the sampler.
        const uint32_t colour = 0xF0F87CF8; // survives every format's truncation
        // The lock's pointer stands at texel (1, 1); one row and one texel further is (2, 2), the
        // texel sampled below.
        format::Encode(c.format, colour, lr.bits + lr.pitch + c.bytes);
        ASSERT_EQ(t->Unlock(), Result::Ok);
        uint8_t enc[4] = {};
        format::Encode(c.format, colour, enc);
        EXPECT_EQ(t->TexelAt(2, 2), format::Decode(c.format, enc)) << int(c.format);
        EXPECT_EQ(t->Unlock(), Result::InvalidCall);
    }
}

TEST(Texture, LockRules)
{
    TexturePtr t = Texture::Create(4, 4, Format::A8R8G8B8, Pool::Managed);
    LockedRect lr;
    // Starts inside, but columns 2 to 4 reach past the last column, 3.
    const Rect outside{2, 2, 3, 1};
    EXPECT_EQ(t->Lock(lr, &outside, false), Result::InvalidCall);
    ASSERT_EQ(t->Lock(lr, nullptr, true), Result::Ok);
    EXPECT_EQ(t->Lock(lr, nullptr, true), Result::InvalidCall);
    (void)t->Unlock();
    TexturePtr rt = Texture::Create(4, 4, Format::A8R8G8B8, Pool::Default, Texture::UsageRenderTarget);
    EXPECT_EQ(rt->Lock(lr, nullptr, false), Result::InvalidCall);
    // Refused sizes and unknown formats give a null texture: here a zero width, a height one past
    // the limit and a format value outside the list.
    EXPECT_FALSE(Texture::Create(0, 4, Format::A8R8G8B8, Pool::Managed));
    EXPECT_FALSE(Texture::Create(4, Texture::MaxSize + 1, Format::A8R8G8B8, Pool::Managed));
    EXPECT_FALSE(Texture::Create(4, 4, Format(99), Pool::Managed));
}

TEST(Texture, OpaqueFlagFollowsContents)
{
    TexturePtr t = Argb(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000});
    EXPECT_TRUE(t->IsOpaque());
    LockedRect lr;
    (void)t->Lock(lr, nullptr, false);
    // Byte 3 is the alpha of the first texel, since the ARGB word is stored with its lowest byte
    // first.
    lr.bits[3] = 0x7F;
    (void)t->Unlock();
    EXPECT_FALSE(t->IsOpaque());
    EXPECT_TRUE(Texture::Create(2, 2, Format::R5G6B5, Pool::Managed)->IsOpaque());

    // One translucent texel anywhere in a large texture, filled through one
    // whole lock as a picture loader does.
    for (size_t at : {size_t(0), size_t(2047), size_t(2048), size_t(4095), size_t(5999), size_t(-1)}) {
        SCOPED_TRACE(at);
        TexturePtr big = Texture::CreateForFill(100, 60, Format::A8R8G8B8, Pool::Managed);
        ASSERT_TRUE(big);
        ASSERT_EQ(big->Lock(lr, nullptr, false), Result::Ok);
        auto* texels = reinterpret_cast<uint32_t*>(lr.bits);
        std::fill(texels, texels + 6000, 0xFF102030u);
        if (at < 6000)
            texels[at] = 0xFE102030u;
        (void)big->Unlock();
        EXPECT_EQ(big->IsOpaque(), at >= 6000);
        EXPECT_EQ(big->TexelAt(99, 59), at == 5999 ? 0xFE102030u : 0xFF102030u);
    }
    // A writer that knows its texels are opaque skips the scan; a partial or
    // read-only lock still scans.
    TexturePtr filled = Texture::CreateForFill(3, 2, Format::A8R8G8B8, Pool::Managed);
    ASSERT_EQ(filled->Lock(lr, nullptr, false), Result::Ok);
    std::fill_n(reinterpret_cast<uint32_t*>(lr.bits), 6, 0xFF405060u);
    EXPECT_EQ(filled->UnlockOpaque(), Result::Ok);
    EXPECT_TRUE(filled->IsOpaque());
    const Rect corner{0, 0, 1, 1};
    ASSERT_EQ(filled->Lock(lr, &corner, false), Result::Ok);
    // The lock covers one texel only, so the claim of UnlockOpaque is not taken at its word and
    // this alpha clears the flag.
    lr.bits[3] = 0x10;
    EXPECT_EQ(filled->UnlockOpaque(), Result::Ok);
    EXPECT_FALSE(filled->IsOpaque());
    EXPECT_FALSE(filled->IsLocked());
    EXPECT_EQ(filled->UnlockOpaque(), Result::InvalidCall);
    EXPECT_FALSE(Texture::CreateForFill(4, 4, Format::R5G6B5, Pool::Managed));
    EXPECT_TRUE(Texture::CreateForFill(4, 4, Format::X8R8G8B8, Pool::Managed));
}

TEST(Texture, DxtBlocksAreDecoded)
{
    // DXT1, four-colour mode: red and blue ends, indices 0, 1, 2, 3 along the first row.
    const uint8_t dxt1[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x00, 0x00, 0x00};
    TexturePtr t = Texture::Create(4, 4, Format::DXT1, Pool::Managed);
    ASSERT_EQ(t->LoadCompressed(dxt1, sizeof dxt1), Result::Ok);
    EXPECT_EQ(t->GetFormat(), Format::DXT1);
    EXPECT_EQ(t->TexelAt(0, 0), 0xFFFF0000u);
    EXPECT_EQ(t->TexelAt(1, 0), 0xFF0000FFu);
    // Index 2 is two thirds red and one third blue, 170 and 85; index 3 is the reverse.
    EXPECT_EQ(t->TexelAt(2, 0), 0xFFAA0055u);
    EXPECT_EQ(t->TexelAt(3, 0), 0xFF5500AAu);
    // Three-colour mode (c0 <= c1): index 3 is transparent black.
    const uint8_t punch[8] = {0x1F, 0x00, 0x00, 0xF8, 0xC0, 0x00, 0x00, 0x00};
    ASSERT_EQ(t->LoadCompressed(punch, sizeof punch), Result::Ok);
    // The row byte 0xC0 holds two bits per texel from the low end, so only the fourth texel has
    // index 3.
    EXPECT_EQ(t->TexelAt(3, 0), 0u);
    EXPECT_EQ(t->TexelAt(0, 1), 0xFF0000FFu);
    // DXT5: alpha 255 and 0 interpolated; index 1 everywhere is alpha 0.
    uint8_t dxt5[16] = {255, 0, 0x49, 0x92, 0x24, 0x49, 0x92, 0x24, 0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    TexturePtr t5 = Texture::Create(4, 4, Format::DXT5, Pool::Managed);
    ASSERT_EQ(t5->LoadCompressed(dxt5, sizeof dxt5), Result::Ok);
    // The alpha indices take three bits each, and the repeated bytes 0x49, 0x92, 0x24 spell 1 for
    // all sixteen. The colour stays red although the alpha is 0.
    EXPECT_EQ(t5->TexelAt(2, 3), 0x00FF0000u);
    EXPECT_FALSE(t5->IsOpaque());
    // One DXT5 block takes 16 bytes, so 8 are too few; the uncompressed texture below refuses the
    // call itself, whatever the data.
    EXPECT_EQ(t5->LoadCompressed(dxt5, 8), Result::InvalidData);
    EXPECT_EQ(Texture::Create(4, 4, Format::A8R8G8B8, Pool::Managed)->LoadCompressed(dxt5, 16), Result::InvalidCall);
}

TEST(Texture, SixteenBitTextureDrawsItsQuantisedColours)
{
    auto d = Headless(4, 4);
    TexturePtr t = Texture::Create(1, 1, Format::A4R4G4B4, Pool::Managed);
    LockedRect lr;
    (void)t->Lock(lr, nullptr, false);
    format::Encode(Format::A4R4G4B4, 0xFF8CA3B7, lr.bits);
    (void)t->Unlock();
    d->SetTexture(t);
    Quad(*d, 0, 0, 4, 4);
    // Four bits keep the upper digit of each channel and repeat it: 8C becomes 88, A3 becomes AA
    // and B7 becomes BB.
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 2, 2), 0xFF88AABBu);
}

TEST(Texture, CopyConvertsFormats)
{
    TexturePtr src = Argb(2, 1, {0xFF123456, 0x80FFFFFF});
    TexturePtr dst = Texture::Create(2, 1, Format::A1R5G5B5, Pool::SystemMem);
    ASSERT_EQ(dst->CopyFrom(*src), Result::Ok);
    // Green 0x34 keeps 6 of 31 and widens to 6 * 8 + 1 = 0x31. The second texel's alpha 0x80 just
    // sets the one alpha bit and reads back as 0xFF.
    EXPECT_EQ(dst->TexelAt(0, 0), 0xFF103152u);
    EXPECT_EQ(dst->TexelAt(1, 0), 0xFFFFFFFFu);
    // Copying does not scale: a source of another size is refused.
    EXPECT_EQ(dst->CopyFrom(*Argb(1, 1, {0})), Result::InvalidCall);
}
