/*
 * Runs the font generator and checks what it gives, both in memory and as files on disk. One test
 * renders the same options twice, compares the results and decodes the texture to see that the
 * glyph cells fit it. Another writes the sample fonts into a temporary folder and loads them
 * through aFont, so the generator and the engine's reader are checked against each other. The last
 * asks for a face that does not exist and expects an error text.
 */
#include "FontGen.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aImageDecoder.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class FontGenTest : public ::testing::Test {
protected:
    // Has to stay the first member: log and root below are initialised from it, and members are
    // built in the order they are declared.
    testkit::LogFolder folder{"umbr_fontgen_"};
    testkit::LogCapture& log = folder.log;
    const std::filesystem::path root = folder.dir.Dir();

    static std::vector<uint8_t> Read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

} // namespace

TEST_F(FontGenTest, RendersLiberationSansDeterministically)
{
    fontgen::Options o;
    o.ttf = VORN_SANS_REGULAR;
    o.pixelHeight = 18;
    o.textureName = "Main.png";
    o.ranges = fontgen::DefaultRanges();
    fontgen::Font a, b;
    std::string error;
    ASSERT_TRUE(fontgen::Render(o, a, error)) << error;
    // The second run goes into a separate Font, so the comparisons below would show any output
    // that changes from one call to the next.
    ASSERT_TRUE(fontgen::Render(o, b, error)) << error;
    EXPECT_EQ(a.png, b.png);
    EXPECT_EQ(a.description, b.description);
    EXPECT_GT(a.glyphs.size(), 250u); // ASCII, Latin-1 and Cyrillic
    EXPECT_GT(a.lineHeight, 18);
    EXPECT_FALSE(a.kerning.empty());

    // The texture decodes to the size the description was made for.
    aImageDecoder::Picture picture;
    ASSERT_TRUE(aImageDecoder::decodePng(a.png.data(), a.png.size(), picture));
    EXPECT_EQ(picture.width, a.textureWidth);
    EXPECT_EQ(picture.height, a.textureHeight);
    // Every glyph cell lies inside the texture, and "A" has covered texels.
    for (const fontgen::Glyph& g : a.glyphs) {
        EXPECT_LE(g.x + g.width, picture.width) << g.code;
        EXPECT_LE(g.y + g.height, picture.height) << g.code;
    }
    auto it = std::find_if(a.glyphs.begin(), a.glyphs.end(), [](const fontgen::Glyph& g) { return g.code == 'A'; });
    ASSERT_NE(it, a.glyphs.end());
    // Counts texels whose alpha is above 128 inside the cell of "A". A cell that points at an
    // empty part of the texture would leave the count at 0.
    int covered = 0;
    for (int y = it->y; y < it->y + it->height; ++y)
        for (int x = it->x; x < it->x + it->width; ++x)
            covered += (picture.argb[size_t(y) * size_t(picture.width) + size_t(x)] >> 24) > 128;
    EXPECT_GT(covered, 10);
}

TEST_F(FontGenTest, SampleFontsLoadAndMeasure)
{
    ASSERT_TRUE(fontgen::WriteSampleFonts(root.string(), VORN_SANS_REGULAR, VORN_SANS_BOLD));
    for (const char* name : {"Main", "Small", "Title", "Menu"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(root / (std::string(name) + ".png")));
        // The .ini and its .png share a name and a folder. The texture is checked first, so a font
        // that fails to load is not mistaken for a picture that was never written.
        aFont font((root / (std::string(name) + ".ini")).string());
        ASSERT_TRUE(font.getLoader());
        EXPECT_GT(font.getLineHeight(), 10.f);
        const aVec2 hello = font.getTextSize(u"Hello, world");
        // The bounds are wide because the same pair serves all four fonts.
        EXPECT_GT(hello.x, 60.f);
        EXPECT_LT(hello.x, 400.f);
        EXPECT_GT(font.getTextSize(u"Привет").x, 30.f);
        // Kerning pulls "AV" closer than "A" and "V" apart.
        EXPECT_LT(font.getTextSize(u"AV").x, font.getTextSize(u"A").x + font.getTextSize(u"V").x);
        // A blank has its advance as width.
        EXPECT_GT(font.getCharRect(u' ').width, 0);
    }
    aFont menu((root / "Menu.ini").string());
    EXPECT_GT(menu.underlineDY, 0.f);
    // "_" is not measured; "F" is no longer first, so its space before counts.
    EXPECT_FLOAT_EQ(menu.getTextSize(u"_File").x,
                    menu.getTextSize(u"File").x + menu.getLoader()->GetCharInfo(u'F').spaceBefore);
    aFont main((root / "Main.ini").string());
    EXPECT_FLOAT_EQ(main.underlineDY, 0.f);
    // Writing again gives the same bytes.
    const auto first = Read(root / "Title.png");
    ASSERT_TRUE(fontgen::WriteSampleFonts(root.string(), VORN_SANS_REGULAR, VORN_SANS_BOLD));
    EXPECT_EQ(Read(root / "Title.png"), first);
}

TEST_F(FontGenTest, MissingFace)
{
    fontgen::Options o;
    o.ttf = (root / "none.ttf").string();
    o.ranges = fontgen::DefaultRanges();
    fontgen::Font f;
    std::string error;
    EXPECT_FALSE(fontgen::Render(o, f, error));
    EXPECT_NE(error.find("cannot read the face"), std::string::npos);
}
