// Reading pictures by their content: every kind, and broken files.
#include "platform/core/LittleEndian.h"
#include "umbr/gfx/testing/aImageTestFixture.h"
#include "umbr/gfx/aImageDecoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

using namespace testkit::image;
using imagegen::Picture;

namespace {

// Writes the words in little-endian order. bytesEach 2 keeps the low 16 bits of each word; any
// other value writes four bytes.
std::vector<uint8_t> Le(std::initializer_list<uint32_t> words, int bytesEach)
{
    std::vector<uint8_t> out;
    for (uint32_t w : words) {
        if (bytesEach == 2)
            plat::le::Append16(out, uint16_t(w));
        else
            plat::le::Append32(out, w);
    }
    return out;
}

// A bitmap from its parts: header fields, optional masks or palette, pixel rows.
std::vector<uint8_t> Bmp(int width, int height, int bits, uint32_t compression, const std::vector<uint8_t>& table,
                         const std::vector<uint8_t>& pixels, uint32_t coloursUsed = 0)
{
    std::vector<uint8_t> out{'B', 'M'};
    // The pixels start after the 14-byte file header, the 40-byte info header and the table: with
    // three palette entries of 4 bytes that is 66.
    const uint32_t offset = 14 + 40 + uint32_t(table.size());
    auto add = [&](const std::vector<uint8_t>& v) { out.insert(out.end(), v.begin(), v.end()); };
    // A negative height goes through uint32_t with its bits unchanged, -2 as 0xFFFFFFFE, and marks
    // a top-down picture.
    add(Le({offset + uint32_t(pixels.size()), 0, offset, 40, uint32_t(width), uint32_t(height)}, 4));
    add(Le({1, uint32_t(bits)}, 2));
    add(Le({compression, uint32_t(pixels.size()), 2835, 2835, coloursUsed, 0}, 4));
    add(table);
    add(pixels);
    return out;
}

// Flat 16 x 16 blocks (JPEG keeps them within a step or two), alpha by block.
Picture Blocks(int w, int h, bool alpha)
{
    // The block index i runs through both lists, which have 6 and 7 entries. In a 48 x 32 picture
    // it goes from 0 to 5, and block 2 gets alpha 0, which the JNG check needs to cover fully
    // transparent pixels.
    static const uint32_t colours[] = {0xC04040, 0x40C040, 0x4040C0, 0xE0E0E0, 0x202020, 0xC0C040};
    static const uint32_t alphas[] = {0xFF, 0x80, 0x00, 0x40, 0xFF, 0xC0, 0xFF};
    Picture p = imagegen::Blank(w, h, 0);
    for (int by = 0; by * 16 < h; ++by)
        for (int bx = 0; bx * 16 < w; ++bx) {
            const int i = bx + 3 * by;
            const uint32_t a = alpha ? alphas[i % 7] : 0xFF;
            imagegen::FillRect(p, bx * 16, by * 16, 16, 16, a << 24 | colours[i % 6]);
        }
    return p;
}

// Shapes with alpha 0x80 in the left half of the top two rows, so that a decoder losing or
// rounding alpha changes pixels whose value is known.
Picture TestPicture(int w, int h)
{
    Picture p = imagegen::Shapes(w, h);
    imagegen::FillRect(p, 0, 0, w / 2, 2, 0x80FF8040); // half-transparent strip
    return p;
}

// With alpha false the wanted pixels are made opaque, which is how kinds without alpha must come
// out. A wrong size ends this helper before the pixels are read, though the calling test goes on.
// The first five bad pixels are printed; the final check gives the total.
void ExpectSame(const aImageDecoder::Picture& got, const Picture& want, int tolerance, bool alpha = true)
{
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    int bad = 0;
    for (size_t i = 0; i < want.argb.size(); ++i) {
        const uint32_t w = alpha ? want.argb[i] : (want.argb[i] | 0xFF000000u);
        if (!Near(got.argb[i], w, tolerance) && bad++ < 5)
            ADD_FAILURE() << "pixel " << i << ": " << std::hex << got.argb[i] << " want " << w;
    }
    EXPECT_EQ(bad, 0);
}

} // namespace

TEST(aImageDecoder, DecodesEveryKind)
{
    const Picture rgba = TestPicture(40, 24);
    const Picture opaque = Blocks(48, 32, false);
    const Picture bw = imagegen::Stencil(37, 21); // odd width: padded bit rows
    const Picture translucent = Blocks(48, 32, true);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const Picture* want;
        aImageDecoder::Kind kind;
        int tolerance;
        bool alpha;
    };
    // want points at the pictures above, so they have to outlive the table. JPEG loses detail and
    // gets a tolerance; the RGB PNG and the 24-bit bitmap are made from a picture with alpha and
    // must come back opaque.
    const Case cases[] = {
        {"png rgba", imagegen::EncodePng(rgba), &rgba, aImageDecoder::Kind::Png, 0, true},
        {"png rgb", imagegen::EncodePng(rgba, imagegen::PngKind::Rgb), &rgba, aImageDecoder::Kind::Png, 0, false},
        {"png 1-bit", imagegen::EncodePng(bw, imagegen::PngKind::Gray1), &bw, aImageDecoder::Kind::Png, 0, true},
        {"jpeg", imagegen::EncodeJpeg(opaque, 95), &opaque, aImageDecoder::Kind::Jpeg, 2, true},
        {"bmp 24", imagegen::EncodeBmp(rgba, 24), &rgba, aImageDecoder::Kind::Bmp, 0, false},
        {"bmp 32", imagegen::EncodeBmp(rgba, 32), &rgba, aImageDecoder::Kind::Bmp, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        EXPECT_EQ(aImageDecoder::sniff(c.bytes.data(), c.bytes.size()), c.kind);
        aImageDecoder::Picture got;
        ASSERT_TRUE(aImageDecoder::decode(c.bytes.data(), c.bytes.size(), got));
        ExpectSame(got, *c.want, c.tolerance, c.alpha);
    }

    // JNG: colour through JPEG, alpha exact; libmng leaves fully transparent
    // pixels at 0.
    const std::vector<uint8_t> jng = imagegen::EncodeJng(translucent, 95, true);
    EXPECT_EQ(aImageDecoder::sniff(jng.data(), jng.size()), aImageDecoder::Kind::Jng);
    aImageDecoder::Picture got;
    // JNG is read here through its own decodeJng. got is used again for the second JNG below, so
    // the decoder must replace the pixels that are already there.
    ASSERT_TRUE(aImageDecoder::decodeJng(jng.data(), jng.size(), got));
    Picture want = translucent;
    // Block 2 has alpha 0 and colour 0x4040C0; it is expected as plain 0, colour included.
    for (uint32_t& c : want.argb)
        c = (c >> 24) ? c : 0;
    ExpectSame(got, want, 2);
    const std::vector<uint8_t> plain = imagegen::EncodeJng(opaque, 95, false);
    ASSERT_TRUE(aImageDecoder::decodeJng(plain.data(), plain.size(), got));
    ExpectSame(got, opaque, 2);
}

TEST(aImageDecoder, SixteenBitPngsPlainAndInterlaced)
{
    // Every row differs, and odd sides use every interlace pass.
    Picture p = imagegen::Blank(7, 11, 0);
    // No channel overflows into its neighbour: at y 10 and x 6 alpha is 0x40 + 160 = 224, red 200,
    // green 180 and blue 16.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.At(x, y) = uint32_t(0x40 + 16 * y) << 24 | uint32_t(20 * y) << 16 | uint32_t(30 * x) << 8 | uint32_t(y + x);
    Picture opaque = p, grey = p;
    for (uint32_t& c : opaque.argb)
        c |= 0xFF000000u;
    // The grey variant is expected to carry the red channel in all three colours, with alpha kept.
    for (uint32_t& c : grey.argb) {
        const uint32_t r = (c >> 16) & 0xFF;
        c = (c & 0xFF000000u) | r << 16 | r << 8 | r;
    }
    const struct {
        const char* name;
        imagegen::PngKind kind;
        const Picture* want;
    } kinds[] = {
        {"rgba", imagegen::PngKind::Rgba16, &p},
        {"rgb", imagegen::PngKind::Rgb16, &opaque},
        {"grey+alpha", imagegen::PngKind::GrayAlpha16, &grey},
    };
    for (const auto& k : kinds)
        for (bool interlaced : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (interlaced ? " interlaced" : ""));
            const std::vector<uint8_t> bytes = imagegen::EncodePng(p, k.kind, interlaced);
            aImageDecoder::Picture got;
            ASSERT_TRUE(aImageDecoder::decode(bytes.data(), bytes.size(), got));
            ExpectSame(got, *k.want, 0);
            // 30 bytes end inside the IHDR chunk, which runs to byte 33. The closing IEND chunk is
            // 12 bytes, so dropping 13 also damages the chunk before it. Each cut must be refused,
            // not returned as part of a picture.
            for (size_t cut : {size_t(30), bytes.size() / 2, bytes.size() - 13})
                EXPECT_FALSE(aImageDecoder::decode(bytes.data(), cut, got)) << cut;
        }
}

TEST(aImageDecoder, BitmapVariants)
{
    // Palette entries are B, G, R, 0.
    const std::vector<uint8_t> palette = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};
    // 8-bit, 3 x 2 bottom-up, rows padded to 4 bytes: bottom row 2 1 0, top row 0 1 2.
    const auto pal8 = Bmp(3, 2, 8, 0, palette, {2, 1, 0, 0, 0, 1, 2, 0}, 3);
    // 1-bit, 2 x 2 top-down (negative height): 10, 01.
    const auto pal1 = Bmp(2, -2, 1, 0, {0, 0, 0, 0, 255, 255, 255, 0}, {0x80, 0, 0, 0, 0x40, 0, 0, 0});
    // 4-bit, 2 x 1: indices 2 and 0.
    const auto pal4 = Bmp(2, 1, 4, 0, palette, {0x20, 0, 0, 0}, 3);
    // 16-bit R5G6B5 through bit fields, 2 x 1.
    const auto bits16 = Bmp(2, 1, 16, 3, Le({0xF800, 0x07E0, 0x001F}, 4), {0x00, 0xF8, 0x1F, 0x00});
    // 16-bit without fields: X1R5G5B5.
    const auto rgb555 = Bmp(1, 1, 16, 0, {}, {0xE0, 0x03, 0, 0});
    // argb lists the top row first, whatever the order in the file. Full 5-bit channels must widen
    // to 255: the 555 pixel 0x03E0 has green 31 and is expected as 0xFF00FF00.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int width, height;
        std::vector<uint32_t> argb;
    };
    const Case cases[] = {
        {"8-bit", pal8, 3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000}},
        {"1-bit top-down", pal1, 2, 2, {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF}},
        {"4-bit", pal4, 2, 1, {0xFF0000FF, 0xFFFF0000}},
        {"16-bit fields", bits16, 2, 1, {0xFFFF0000, 0xFF0000FF}},
        {"16-bit 555", rgb555, 1, 1, {0xFF00FF00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aImageDecoder::Picture got;
        ASSERT_TRUE(aImageDecoder::decodeBmp(c.bytes.data(), c.bytes.size(), got));
        EXPECT_EQ(got.width, c.width);
        EXPECT_EQ(got.height, c.height);
        EXPECT_EQ(got.argb, c.argb);
    }

    // Sizes that the bytes cannot hold, and kinds that are not read.
    auto huge = pal8;
    huge[18] = 0x00;
    huge[19] = 0x20; // width 8192: the rows are not in the file
    // 100000 palette entries would take 400000 bytes, and the file has 12 for them. The width
    // above is as empty a claim: two rows of 8192 need 16384 bytes and 8 are there. Both are
    // refused, and got stays empty.
    auto manyColours = Bmp(3, 2, 8, 0, palette, {2, 1, 0, 0, 0, 1, 2, 0}, 100000);
    for (const auto& bytes : {huge, manyColours}) {
        aImageDecoder::Picture got;
        EXPECT_FALSE(aImageDecoder::decodeBmp(bytes.data(), bytes.size(), got));
        EXPECT_TRUE(got.argb.empty());
    }
}

TEST(aImageDecoder, RunLengthBitmaps)
{
    // Palette: 0 red, 1 green, 2 blue, 3 white.
    const std::vector<uint8_t> palette = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    constexpr uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, _ = 0;
    struct Case {
        const char* name;
        int width, height, bits;
        std::vector<uint8_t> data;
        std::vector<uint32_t> argb; // top row first; empty when refused
    };
    // Data comes in pairs of a count and a value. A count of 0 makes the value a command: 0 ends
    // the row, 1 ends the picture, 2 moves, and 3 or more announces that many literal pixels. The
    // first case reads 3,2 as three blue, 0,0 as the next row up, 0,3 as the literals 0 1 2 with
    // one padding byte, and 0,1 as the end.
    const Case cases[] = {
        // Bottom row: a run of 3 blue; top row: absolute 0 1 2 (padded to 16 bits).
        {"8-bit runs", 3, 2, 8, {3, 2, 0, 0, 0, 3, 0, 1, 2, 0, 0, 1}, {R, G, B, B, B, B}},
        // Delta right 2 and up 1 from the bottom-left: only the top-right pixel is set.
        {"8-bit delta", 3, 2, 8, {0, 2, 2, 1, 1, 3, 0, 1}, {_, _, W, _, _, _}},
        // End of picture early: the rest stays transparent.
        {"8-bit early end", 2, 2, 8, {2, 1, 0, 1}, {_, _, G, G}},
        // A run over the row's padding pixels (3 wide, padded to 4): dropped.
        {"8-bit padding run", 3, 1, 8, {4, 3, 0, 0, 0, 1}, {W, W, W}},
        // 4 bits: a run alternates its two nibbles; absolute nibbles, padded to 16 bits.
        {"4-bit runs", 5, 2, 4, {5, 0x12, 0, 0, 0, 3, 0x30, 0x10, 0, 0, 0, 1}, {W, R, G, _, _, G, B, G, B, G}},
        {"4-bit padding absolute", 7, 1, 4, {0, 8, 0x01, 0x23, 0x01, 0x23, 0, 0, 0, 1}, {R, G, B, W, R, G, B}},
        // Broken: past the padded row, past the last row, no end mark, cut absolute run.
        {"run past the row", 3, 1, 8, {5, 1, 0, 1}, {}},
        {"absolute past the row", 3, 1, 8, {0, 5, 0, 0, 0, 0, 0, 0, 0, 1}, {}},
        {"delta past the row", 3, 2, 8, {0, 2, 5, 0, 0, 1}, {}},
        {"delta past the top", 3, 2, 8, {0, 2, 0, 2, 0, 1}, {}},
        {"row past the top", 1, 1, 8, {1, 1, 0, 0, 1, 1, 0, 1}, {}},
        {"no end mark", 2, 1, 8, {2, 1}, {}},
        {"cut absolute run", 4, 1, 8, {0, 4, 1, 1}, {}},
        {"cut delta", 4, 2, 8, {0, 2, 1}, {}},
    };
    // The limit within a row is the padded width: 3 pixels pad to 4, so a run of 4 passes and one
    // of 5 is refused. An end-of-row mark after the top row is accepted, as in the 4-bit runs, but
    // a pixel written above the top row is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compression 1 is run-length with 8 bits a pixel and 2 with 4 bits; the palette has four
        // entries.
        const auto bytes = Bmp(c.width, c.height, c.bits, c.bits == 8 ? 1 : 2, palette, c.data, 4);
        aImageDecoder::Picture got;
        // An empty argb in the table means refusal, so one comparison covers both outcomes; after
        // a refusal got must hold no pixels either.
        ASSERT_EQ(aImageDecoder::decode(bytes.data(), bytes.size(), got), !c.argb.empty());
        EXPECT_EQ(got.argb, c.argb);
    }

    // Top-down run-length, or the wrong bit count for the kind, is not a bitmap.
    for (const auto& bytes : {Bmp(1, -1, 8, 1, palette, {1, 0, 0, 1}, 4), Bmp(1, 1, 4, 1, palette, {1, 0, 0, 1}, 4),
                              Bmp(1, 1, 8, 2, palette, {1, 0, 0, 1}, 4)}) {
        aImageDecoder::Picture got;
        EXPECT_FALSE(aImageDecoder::decode(bytes.data(), bytes.size(), got));
    }
}

class aImageLoad : public Fixture {};

TEST_F(aImageLoad, EveryKindByContent)
{
    const Picture p = TestPicture(24, 16);
    const Picture opaque = Blocks(32, 16, false);
    // Names say nothing: the bytes decide (a JNG named .png goes to libmng).
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        const Picture* want;
        int tolerance;
    };
    const Case cases[] = {
        {"a.dat", imagegen::EncodePng(p), &p, 0},
        {"b.png", imagegen::EncodeJng(opaque, 95, true), &opaque, 2},
        {"c.png", imagegen::EncodeJpeg(opaque, 95), &opaque, 2},
        {"d.jpg", imagegen::EncodeBmp(p, 32), &p, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        aImage image(Write(c.file, c.bytes), 21, 21);
        ASSERT_TRUE(image.isLoaded());
        const aImage::TextureInfo* info = image.getCurrent();
        EXPECT_EQ(info->width, c.want->width);
        EXPECT_EQ(info->height, c.want->height);
        // 24 is not a power of two, so this also shows that the texture size is not rounded up.
        EXPECT_EQ(info->textureWidth, c.want->width);
        EXPECT_EQ(info->textureHeight, c.want->height);
        for (int y = 0; y < c.want->height; y += 3)
            for (int x = 0; x < c.want->width; x += 3)
                ASSERT_TRUE(Near(image.getPixel(x, y), c.want->At(x, y), c.tolerance)) << x << "," << y;
    }
    EXPECT_FALSE(log.HasFragment("load failed"));
}

TEST_F(aImageLoad, BrokenPicturesLogAndStayEmpty)
{
    const Picture p = TestPicture(32, 32);
    const auto png = imagegen::EncodePng(p);
    const auto jpeg = imagegen::EncodeJpeg(imagegen::Landscape(64, 48), 90);
    const auto jng = imagegen::EncodeJng(imagegen::Badge(32, 32), 90, true);
    auto half = [](const std::vector<uint8_t>& v) { return std::vector<uint8_t>(v.begin(), v.begin() + v.size() / 2); };
    auto zeroWidth = png; // IHDR width 0 (bytes 16..19)
    zeroWidth[16] = zeroWidth[17] = zeroWidth[18] = zeroWidth[19] = 0;
    auto jngZero = jng; // JHDR width 0 (bytes 16..19)
    jngZero[16] = jngZero[17] = jngZero[18] = jngZero[19] = 0;
    auto wrongSignature = png;
    wrongSignature[1] = 'X';
    auto mng = jng; // an MNG signature is not read
    mng[0] = 0x8A;
    mng[1] = 'M';
    // error is the reason expected in the log's load line. jngLine tells whether the JNG reader
    // was entered, which depends on the signature: the damaged JNGs reach it, while the one with
    // its first bytes changed does not.
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        const char* error;
        bool jngLine;
    };
    // The header-only JNG keeps 40 bytes: 8 of signature, 28 of the JHDR chunk and 4 of the next
    // chunk. The empty file is the odd one out, reported as an invalid call like a missing file
    // and not as bad data.
    const Case cases[] = {
        {"truncated.png", half(png), "D3DXERR_INVALIDDATA", false},
        {"truncated.jpg", half(jpeg), "D3DXERR_INVALIDDATA", false},
        {"truncated.jng", half(jng), "D3DXERR_INVALIDDATA", true},
        {"jng-header-only.jng", std::vector<uint8_t>(jng.begin(), jng.begin() + 40), "D3DXERR_INVALIDDATA", true},
        {"signature.png", wrongSignature, "D3DXERR_INVALIDDATA", false},
        {"zero-width.png", zeroWidth, "D3DXERR_INVALIDDATA", false},
        {"zero-width.jng", jngZero, "D3DXERR_INVALIDDATA", true},
        {"animation.mng", mng, "D3DXERR_INVALIDDATA", false},
        {"three.png", {0x89, 'P', 'N'}, "D3DXERR_INVALIDDATA", false},
        {"run-past-row.bmp", Bmp(3, 1, 8, 1, {0, 0, 0, 0}, {5, 0, 0, 1}, 1), "D3DXERR_INVALIDDATA", false},
        {"empty.png", {}, "D3DERR_INVALIDCALL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log.Clear();
        const std::string path = Write(c.file, c.bytes);
        aImage image(path, 21, 21);
        EXPECT_TRUE(log.HasLine("Texture \"" + path + "\" load failed (" + c.error + ")")) << log.Text();
        // Compared with a bool so that the line is required for the JNGs and forbidden for the
        // rest.
        EXPECT_EQ(log.HasLine("aImage::createFromMNG - mnglib init/read error!"), c.jngLine);
        EXPECT_FALSE(image.isLoaded());
        // An image that failed to load still answers calls: the pixel is 0, effects and locks are
        // refused, and getCurrent must return an entry of width 0, not null, as it is used without
        // a check.
        EXPECT_EQ(image.getPixel(0, 0), 0u);
        EXPECT_FALSE(image.setEffect(aImage::ModeNormal));
        aImage::LockInfo info;
        EXPECT_FALSE(image.lock(info));
        EXPECT_EQ(image.getCurrent()->width, 0);
    }
    // A missing file: the file layer's line, then the loader's.
    log.Clear();
    aImage missing(m_dir + "/missing.png", 21, 21);
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_TRUE(log.HasLine("Texture \"" + m_dir + "/missing.png\" load failed (D3DERR_INVALIDCALL)")) << log.Text();
}

TEST_F(aImageLoad, NeedsApplicationAndServer)
{
    const std::string path = Write("a.png", imagegen::EncodePng(TestPicture(8, 8)));
    // The file is good, so only the missing object can stop the load. First the application goes
    // while the server stays; then a new application is made and the server goes, so that each
    // message has its own cause.
    m_app.reset();
    aImage withoutApp(path, 21, 21);
    EXPECT_FALSE(withoutApp.isLoaded());
    EXPECT_TRUE(log.HasLine("aImage. Error, aApplication object not created!"));
    m_app = std::make_unique<aApplication>();
    m_server.reset();
    aImage withoutServer(path, 21, 21);
    EXPECT_FALSE(withoutServer.isLoaded());
    EXPECT_TRUE(log.HasLine("aImage. Error, aGraphServer object not created!"));
}

TEST(aImageDecoder, BrokenJngLosesNoMemory)
{
    // libmng drops its row buffers on this stream (found by the fuzz target);
    // the leak checker of the sanitizer build sees any block left behind.
    std::ifstream in(std::string(UMBR_TEST_DATA) + "/lost-rows.jng", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // A missing data file would read as zero bytes, and a refusal of those would say nothing about
    // the row buffers. The exact size makes sure the intended stream is the one decoded.
    ASSERT_EQ(bytes.size(), 885u);
    // The same stream is decoded three times in one process, each time into a fresh picture that
    // must stay empty.
    for (int i = 0; i < 3; ++i) {
        aImageDecoder::Picture got;
        EXPECT_FALSE(aImageDecoder::decodeJng(bytes.data(), bytes.size(), got));
        EXPECT_TRUE(got.argb.empty());
    }
}

// A texture loaded from file bytes holds what the decoded picture written
// through the codec holds, whichever way the loader takes; broken files give
// no texture.
TEST(aImageDecoder, TexturesMatchDecodedPictures)
{
    using plat::gfx::Format;
    const Picture rgba = TestPicture(40, 24);
    const Picture opaque = Blocks(48, 32, false);
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> files = {
        {"png rgba", imagegen::EncodePng(rgba)},
        {"png rgb interlaced", imagegen::EncodePng(rgba, imagegen::PngKind::Rgb, true)},
        {"png 1-bit", imagegen::EncodePng(imagegen::Stencil(37, 21), imagegen::PngKind::Gray1)},
        {"png 16-bit", imagegen::EncodePng(rgba, imagegen::PngKind::Rgba16)},
        {"jpeg", imagegen::EncodeJpeg(opaque, 95)},
        {"jpeg odd size", imagegen::EncodeJpeg(TestPicture(33, 19), 80)},
        {"bmp 32", imagegen::EncodeBmp(rgba, 32)},
    };
    for (const auto& [name, bytes] : files)
        for (Format format : {Format::A8R8G8B8, Format::X8R8G8B8, Format::R5G6B5, Format::A4R4G4B4}) {
            SCOPED_TRACE(std::string(name) + " format " + std::to_string(int(format)));
            aImageDecoder::Picture picture;
            ASSERT_TRUE(aImageDecoder::decode(bytes.data(), bytes.size(), picture));
            plat::gfx::TexturePtr want, got;
            // The reference goes the long way, from decode to a picture and then toTexture;
            // createTexture goes from bytes to texture in one call. The two must agree in size,
            // opacity and content for each file in each of the four formats.
            ASSERT_EQ(aImageDecoder::toTexture(picture, format, want), plat::gfx::Result::Ok);
            aImageDecoder::Info info;
            ASSERT_EQ(aImageDecoder::createTexture(bytes.data(), bytes.size(), format, got, info),
                      plat::gfx::Result::Ok);
            ASSERT_TRUE(got);
            EXPECT_EQ(info.width, uint32_t(picture.width));
            EXPECT_EQ(info.height, uint32_t(picture.height));
            ASSERT_EQ(got->Width(), want->Width());
            ASSERT_EQ(got->Height(), want->Height());
            EXPECT_EQ(got->GetFormat(), format);
            EXPECT_EQ(got->IsOpaque(), want->IsOpaque());
            const size_t texels = size_t(want->Width()) * size_t(want->Height());
            // Content is compared twice, through Texels here and through the locked bits below, so
            // both views of the texture have to match.
            EXPECT_TRUE(std::equal(got->Texels(), got->Texels() + texels, want->Texels()));
            plat::gfx::LockedRect a, b;
            ASSERT_EQ(got->Lock(a, nullptr, true), plat::gfx::Result::Ok);
            ASSERT_EQ(want->Lock(b, nullptr, true), plat::gfx::Result::Ok);
            // Pitch times height covers each row whole. The sizes were found equal and both
            // textures were made in the same format, so one pitch serves for both.
            EXPECT_EQ(std::memcmp(a.bits, b.bits, size_t(a.pitch) * size_t(want->Height())), 0);
            (void)got->Unlock();
            (void)want->Unlock();

            // Cut short anywhere: no texture.
            for (size_t cut : {size_t(12), bytes.size() / 2, bytes.size() - 13}) {
                // A fresh pointer for each cut, which has to be still empty after the failure. 12
                // bytes hold little more than a signature; the last cut removes only 13 bytes, so
                // nearly complete data must be refused too.
                plat::gfx::TexturePtr broken;
                EXPECT_EQ(aImageDecoder::createTexture(bytes.data(), cut, format, broken, info),
                          plat::gfx::Result::InvalidData)
                    << cut;
                EXPECT_FALSE(broken);
            }
        }
}
