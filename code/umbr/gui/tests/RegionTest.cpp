/*
 * Builds small 1-bit BMP files in memory and loads them as masks that decide which points count as
 * hits. Bitmap turns rows of '#' and '.' into file bytes, and Mask reads a loaded region back into
 * the same notation, so a test can compare pictures directly. The tests check both colour orders,
 * hits scaled through a widget's area, and broken files, which must be refused without touching
 * the mask already loaded.
 */
#include "GuiTestSupport.h"

#include "platform/core/LittleEndian.h"
#include "umbr/gui/Region.h"
#include "umbr/gui/Widget.h"

using namespace guitest;

namespace {

// A 1-bit bitmap; rows[r] holds the pixels of picture row r (top first), '#'
// for a set bit. The two colour-table entries as given.
std::string Bitmap(const std::vector<std::string>& rows, uint32_t color0, uint32_t color1)
{
    const int width = int(rows[0].size()), height = int(rows.size());
    // BMP rows are padded to whole 32-bit words: 2 pixels take 4 bytes, 33 pixels take 8.
    const int stride = (width + 31) / 32 * 4;
    // 62 is the 14-byte file header, the 40-byte info header and two 4-byte colours. The zero fill
    // supplies the header fields not written below and makes every pixel start clear.
    std::string b(62 + size_t(stride) * height, '\0');
    b[0] = 'B';
    b[1] = 'M';
    plat::le::Write32(&b[2], uint32_t(b.size()));
    plat::le::Write32(&b[10], 62);
    plat::le::Write32(&b[14], 40);
    plat::le::Write32(&b[18], uint32_t(width));
    // A positive height declares the rows bottom-up, which the row offset in the loop must match.
    plat::le::Write32(&b[22], uint32_t(height));
    b[26] = 1;
    b[28] = 1;
    plat::le::Write32(&b[54], color0);
    plat::le::Write32(&b[58], color1);
    for (int r = 0; r < height; ++r) {
        // With three rows of 8 bytes, picture row 0 goes to 62 + 8 * 2 = 78, the last row in the
        // file.
        const size_t row = 62 + size_t(stride) * size_t(height - 1 - r); // stored bottom-up
        // The leftmost pixel is the highest bit of its byte, so j = 32 sets 0x80 in byte 4. Each
        // row must be as wide as rows[0].
        for (int j = 0; j < width; ++j)
            if (rows[r][j] == '#')
                b[row + j / 8] = char(uint8_t(b[row + j / 8]) | (0x80 >> (j % 8)));
    }
    return b;
}

std::vector<std::string> Mask(const GUI::Region& region)
{
    std::vector<std::string> rows;
    for (int y = 0; y < region.GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < region.GetWidth(); ++x)
            row += region.IsPointInside(uint32_t(x), uint32_t(y)) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

class GUIRegion : public GuiTest {};

} // namespace

TEST_F(GUIRegion, WhitePixelsAreInsideWhicheverColourComesFirst)
{
    // 33 pixels wide: two 32-bit words per row.
    const std::vector<std::string> picture = {
        "#...............................#",
        ".#.............................#.",
        "..#...........................#..",
    };
    std::vector<std::string> inverse = picture;
    for (std::string& row : inverse)
        for (char& c : row)
            c = c == '#' ? '.' : '#';

    GUI::Region blackFirst, whiteFirst;
    // Black first: set bits are white.
    ASSERT_TRUE(blackFirst.LoadFromBitmap(Write("black.bmp", Bitmap(picture, 0x000000, 0xFFFFFF))));
    EXPECT_EQ(Mask(blackFirst), picture);
    // White first: clear bits are white; the same picture stored inverted.
    ASSERT_TRUE(whiteFirst.LoadFromBitmap(Write("white.bmp", Bitmap(inverse, 0xFFFFFF, 0x000000))));
    EXPECT_EQ(Mask(whiteFirst), picture);

    EXPECT_EQ(blackFirst.GetWidth(), 33);
    // The padded row has 64 bits, so bit 33 exists in the file; the width has to reject it, not
    // the end of the data.
    EXPECT_FALSE(blackFirst.IsPointInside(33, 0)); // x equal to the width
    EXPECT_FALSE(blackFirst.IsPointInside(0, 3));
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(GUIRegion, WidgetHitsScaleIntoTheRegion)
{
    GUI::Region region;
    ASSERT_TRUE(region.LoadFromBitmap(Write("r.bmp", Bitmap({"#.", ".#"}, 0, 0xFFFFFF))));
    GUI::Widget root("root");
    root.SetArea(aRect(0, 0, 100, 100));
    GUI::Widget* w = root.AddChild(std::make_unique<GUI::Widget>("w"));
    w->SetArea(aRect(10, 10, 20, 20));
    w->SetRegion(&region);
    // The 2 x 2 mask is spread over a 20 x 20 widget, so each mask pixel covers 10 x 10. (5, 5)
    // falls on the set pixel (0, 0), (15, 5) on the clear pixel (1, 0).
    EXPECT_TRUE(w->IsPointInside(5, 5));
    EXPECT_FALSE(w->IsPointInside(15, 5));
    EXPECT_TRUE(w->IsPointInside(19, 19));
    EXPECT_FALSE(w->IsPointInside(-1, 5));
    EXPECT_EQ(root.GetChildAt(12, 12, true, true), w);
    // Root point (25, 12) is (15, 2) in the widget, a clear pixel.
    EXPECT_EQ(root.GetChildAt(25, 12, true, true), nullptr);

    GUI::Region empty;
    w->SetRegion(&empty); // no mask: never hit
    EXPECT_EQ(root.GetChildAt(12, 12, true, true), nullptr);
}

TEST_F(GUIRegion, IncompleteBitmapsAreRefused)
{
    // 70 bytes: 62 of headers and colours, then two rows of 4.
    const std::string good = Bitmap({"##", "##"}, 0, 0xFFFFFF);
    auto withByte = [&](size_t at, char v) {
        std::string b = good;
        b[at] = v;
        return b;
    };
    auto with32 = [&](size_t at, uint32_t v) {
        std::string b = good;
        plat::le::Write32(&b[at], v);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        // Long enough for the old check (more than 8 bytes, "BM", 1 bit at byte 28)
        // but without the rest of the header.
        {"thirty bytes", good.substr(0, 30)},
        {"header only", good.substr(0, 61)},
        {"rows cut", good.substr(0, good.size() - 1)},
        {"not BM", withByte(0, 'X')},
        {"8 bits", withByte(28, 8)},
        {"zero width", with32(18, 0)},
        {"top-down rows", with32(22, uint32_t(-2))},
        {"rows past the end", with32(10, 1000)},
        {"huge width", with32(18, 0x7FFFFFFF)},
        {"empty", ""},
    };
    GUI::Region region;
    // A valid mask goes in first, so that each refused load can be shown to leave it alone.
    ASSERT_TRUE(region.LoadFromBitmap(Write("good.bmp", good)));
    TakeLog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("bad.bmp", c.bytes);
        EXPECT_FALSE(region.LoadFromBitmap(path));
        const std::vector<std::string> log = TakeLog();
        EXPECT_EQ(CountLog(log, "Region::LoadFromBitmap - invalid bitmap file '" + path + "'"), 1);
        // The previous mask stays.
        EXPECT_EQ(Mask(region), (std::vector<std::string>{"##", "##"}));
    }
    GUI::Region fresh;
    EXPECT_FALSE(fresh.LoadFromBitmap(Path("missing.bmp")));
    EXPECT_FALSE(fresh.HasMask());
    EXPECT_FALSE(fresh.IsPointInside(0, 0));
}
