// Handles and shared data, texture formats and the pixel codec, locking.
#include "aImageTestFixture.h"
#include "umbr/gfx/aPixelCodec.h"
#include "umbr/kernel/aException.h"

using namespace imagetest;
using imagegen::Picture;

namespace {

// Every channel value 0..255 in a 16 x 16 picture, with varied alpha.
Picture Ramp()
{
    Picture p = imagegen::Blank(16, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t v = uint32_t(y * 16 + x);
            // Red holds v itself and alpha runs the other way. The factors 7 and 13 are odd, so
            // green and blue also take each of the 256 values once, in another order. At (5, 2) v
            // is 37: alpha 218, red 37, green 259 & 255 = 3, blue 481 & 255 = 225.
            p.At(x, y) = (255 - v) << 24 | v << 16 | ((v * 7) & 255) << 8 | ((v * 13) & 255);
        }
    return p;
}

} // namespace

TEST(aPixelCodec, Table)
{
    struct Case {
        uint32_t format;
        uint32_t argb;
        uint32_t texel;
        uint32_t back;
    };
    // Decoding shifts the kept bits back up and leaves the low bits zero, so white returns as F8
    // or FC rather than FF. In format 23, 0xFF102030 packs as 2 << 11 | 8 << 5 | 6 = 0x1106 and
    // returns exactly, because its dropped bits were zero. Format 25 keeps one alpha bit: 0x80
    // sets it and returns as FF, 0x7F clears it and returns as 00.
    const Case cases[] = {
        {21, 0x80123456, 0x80123456, 0x80123456},
        {23, 0x00FFFFFF, 0xFFFF, 0xFFF8FCF8},
        {23, 0xFF102030, 0x1106, 0xFF102030},
        {25, 0x80FFFFFF, 0xFFFF, 0xFFF8F8F8},
        {25, 0x7FFFFFFF, 0x7FFF, 0x00F8F8F8},
        {26, 0xFFFFFFFF, 0xFFFF, 0xF0F0F0F0}, // 0xF reads back as 0xF0
        {26, 0x1F2F3F4F, 0x1234, 0x10203040},
        {22, 0xFFFFFFFF, 0, 0}, // not covered: nothing either way
        {20, 0xFFFFFFFF, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(aPixelCodec::encode(c.format, c.argb), c.texel);
        EXPECT_EQ(aPixelCodec::decode(c.format, c.texel), c.back);
        // The 0xAA fill shows whether fromColor wrote anything: for a format that isn't covered it
        // must return false and leave the first byte as it was.
        uint8_t bytes[4] = {0xAA, 0xAA, 0xAA, 0xAA};
        EXPECT_EQ(aPixelCodec::fromColor(c.format, c.argb, bytes), aPixelCodec::covers(c.format));
        if (aPixelCodec::covers(c.format))
            EXPECT_EQ(aPixelCodec::toColor(c.format, bytes), c.back);
        else
            EXPECT_EQ(bytes[0], 0xAA);
    }
}

class aImageFormats : public Fixture {};

TEST_F(aImageFormats, QuantisationMatchesGetPixel)
{
    const Picture p = Ramp();
    // Each format is passed for both display depths, so the result doesn't depend on the screen
    // mode of the fixture.
    for (uint32_t format : {21u, 23u, 25u, 26u}) {
        SCOPED_TRACE(format);
        aImage image = FromPicture(p, "ramp.png", format);
        ASSERT_TRUE(image.isLoaded());
        EXPECT_EQ(uint32_t(image.getCurrent()->texture->GetFormat()), format);
        // The expected value is the source texel sent through the codec and back, which ties
        // loading and getPixel to the same rounding that the table test fixes.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(image.getPixel(x, y), aPixelCodec::decode(format, aPixelCodec::encode(format, p.At(x, y))))
                    << x << "," << y;
        // The nearest edge texels have a high alpha and so decode to something other than 0. A 0
        // here therefore can't come from clamping or wrapping the coordinate.
        EXPECT_EQ(image.getPixel(16, 0), 0u); // outside
        EXPECT_EQ(image.getPixel(-1, 0), 0u);
    }
    // JNG pictures go through the same codec.
    const std::string jng = Write("ramp.jng", imagegen::EncodeJng(imagegen::Blank(8, 8, 0x80C04020), 95, true));
    // JPEG colour is lossy, so only the alpha is compared exactly. The mask then checks that the
    // low four bits of each channel are zero, as they must be after a trip through format 26.
    aImage image(jng, 26, 26);
    EXPECT_EQ(image.getPixel(3, 3) >> 24, 0x80u);
    EXPECT_EQ(image.getPixel(3, 3) & 0x0F0F0F0F, 0u);
}

TEST_F(aImageFormats, ActiveFormatFollowsDisplayMode)
{
    const std::string path = Write("ramp.png", imagegen::EncodePng(Ramp()));
    // The second argument is the format for 16-bit display modes and the third the one for 32-bit
    // modes; the same pair gives a different texture once the servers are rebuilt below.
    aImage in32(path, 23, 21);
    EXPECT_EQ(in32.getCurrent()->texture->GetFormat(), plat::gfx::Format::A8R8G8B8);
    MakeServers(true); // full screen in a 16-bit mode
    ASSERT_FALSE(m_server->is32BitMode());
    aImage in16(path, 23, 21);
    EXPECT_EQ(in16.getCurrent()->texture->GetFormat(), plat::gfx::Format::R5G6B5);
    // Only A8R8G8B8 pictures lock; empty pictures always are.
    aImage::LockInfo info;
    EXPECT_FALSE(in16.lock(info));
    EXPECT_TRUE(log.HasLine("Image format != A8R8G8B8, lock failed!"));
    // This picture is made while the 16-bit mode is still active, so its lock shows that empty
    // pictures don't take the display's format.
    aImage empty(4, 4);
    ASSERT_TRUE(empty.lock(info));
    empty.unlock();
}

TEST_F(aImageFormats, LockAndLockInfo)
{
    aImage image;
    image.createEmpty(6, 4);
    ASSERT_TRUE(image.isLoaded());
    EXPECT_EQ(image.getCurrent()->width, 6);
    aImage::LockInfo info;
    ASSERT_TRUE(image.lock(info));
    // The pitch counts pixels, not bytes: 6 for a picture 6 wide, where the bytes of a row would
    // be 24.
    EXPECT_EQ(info.pitch, 6u);
    EXPECT_EQ(info.rect, aRect(0, 0, 6, 4));
    info.SetColorAt(5, 3, 0x11223344); // the last pixel
    EXPECT_EQ(info.GetColorAt(5, 3), 0x11223344u);
    // Valid coordinates end at width - 1 and height - 1. The first index past either edge throws,
    // and the failed condition is also written to the log.
    EXPECT_THROW(info.GetColorAt(6, 0), aException);
    EXPECT_THROW(info.SetColorAt(0, 4, 0), aException);
    EXPECT_TRUE(log.HasFragment("aImage::LockInfo::GetColorAt: data && (x < rect.width && y < rect.height ) ("));
    EXPECT_TRUE(log.HasFragment("aImage::LockInfo::SetColorAt: data && (x < rect.width && y < rect.height ) ("));
    image.unlock();
    EXPECT_EQ(image.getPixel(5, 3), 0x11223344u);

    // An area: pixels of the area, rows of the whole picture.
    const aRect area(2, 1, 3, 2);
    // Coordinates in the lock are relative to the area, so (0, 0) lands on picture pixel (2, 1).
    // The bounds are those of the area too: x = 3 throws although the picture goes on to the
    // right.
    ASSERT_TRUE(image.lock(info, &area, false));
    EXPECT_EQ(info.pitch, 6u);
    info.SetColorAt(0, 0, 0xFF00FF00);
    EXPECT_THROW(info.SetColorAt(3, 0, 0), aException);
    image.unlock();
    EXPECT_EQ(image.getPixel(2, 1), 0xFF00FF00u);
    // This area starts inside the 6 x 4 picture but reaches to x = 8 and y = 6. It is refused as a
    // whole, not clipped.
    const aRect outside(4, 2, 4, 4);
    EXPECT_FALSE(image.lock(info, &outside, true));
    EXPECT_TRUE(log.HasLine("Image lock failed!"));

    // An empty picture is made once: building it again keeps its pixels.
    image.getData()->createTexture();
    EXPECT_EQ(image.getPixel(5, 3), 0x11223344u);
}

class aImageHandles : public Fixture {};

TEST_F(aImageHandles, CopiesShareResetAndLoadDoNot)
{
    const std::string a = Write("a.png", imagegen::EncodePng(imagegen::Blank(4, 4, 0xFFFF0000)));
    const std::string b = Write("b.png", imagegen::EncodePng(imagegen::Blank(2, 2, 0xFF0000FF)));
    // The count is compared with this starting value, so data alive before the test doesn't
    // matter.
    const size_t before = aImageData::liveCount();
    aImage first(a, 21, 21);
    aImage second(first);
    EXPECT_EQ(first.getData(), second.getData());
    EXPECT_EQ(first.getData()->refCount.load(), 2u);
    EXPECT_EQ(aImageData::liveCount(), before + 1);

    // Loading through one of two sharing handles must not change what the other shows, so the old
    // data loses one reference and stays with first.
    second.load(b, 21, 21); // second gets data of its own
    EXPECT_NE(first.getData(), second.getData());
    EXPECT_EQ(first.getData()->refCount.load(), 1u);
    EXPECT_EQ(first.getPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(second.getPixel(0, 0), 0xFF0000FFu);

    aImage third;
    third = first;
    third = third; // self-assignment changes nothing
    EXPECT_EQ(first.getData()->refCount.load(), 2u);
    third.reset();
    EXPECT_FALSE(third.isLoaded());
    EXPECT_EQ(first.getData()->refCount.load(), 1u);
    EXPECT_EQ(first.getPixel(0, 0), 0xFFFF0000u);

    // A handle without a picture keeps its data on reset.
    aImage empty;
    // Even a handle without a picture owns a data object, and reset leaves that same object in
    // place.
    aImageData* data = empty.getData();
    empty.reset();
    EXPECT_EQ(empty.getData(), data);

    // Unlike reset, release leaves the handle with no data at all, so getData is null from here on
    // and isLoaded has to cope with that.
    first.release();
    EXPECT_EQ(first.getData(), nullptr);
    first.release(); // nothing left to drop
    EXPECT_FALSE(first.isLoaded());
}

TEST_F(aImageHandles, CountGoesPastSixteenBits)
{
    // 70000 handles on one picture: the data lives until the last goes.
    const std::string a = Write("a.png", imagegen::EncodePng(imagegen::Blank(2, 2, 0xFF00FF00)));
    aImage original(a, 21, 21);
    const size_t live = aImageData::liveCount();
    // Kept in sixteen bits, 70001 would wrap to 4465. Such a counter would reach zero after 4465
    // of the releases below and free the data while other copies still used it.
    std::vector<aImage> copies(70000, original);
    EXPECT_EQ(original.getData()->refCount.load(), 70001u);
    copies.resize(4465); // 65536 released
    EXPECT_EQ(original.getData()->refCount.load(), 4466u);
    EXPECT_EQ(original.getPixel(1, 1), 0xFF00FF00u);
    copies.clear();
    EXPECT_EQ(original.getData()->refCount.load(), 1u);
    EXPECT_EQ(aImageData::liveCount(), live);
    original.release();
    EXPECT_EQ(aImageData::liveCount(), live - 1);
}
