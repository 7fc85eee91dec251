#pragma once
// Fixtures of the font, text-block, sprite and animation tests: an application
// and a graphics server on the offscreen device, and a bitmap font written by
// the test (cells of fixed advance, one colour per glyph).
#include "ImageGen.h"
#include "umbr/gfx/testing/aGraphServerTestUtil.h"

#include "umbr/kernel/aApplication.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace testkit::text {

// One glyph of the fixture font.
struct Glyph {
    int width = 10;
    float before = 0.f;
    float after = 0.f;
    uint32_t colour = 0xFFFFFFFF;
};

// A fixture font: glyphs by code, in cells of 32 x 20 on a texture 16 cells wide.
struct FixtureFont {
    std::map<char16_t, Glyph> glyphs;
    int height = 20;
    std::string general;  // extra "[General]" lines
    std::string charlist; // extra "[Charlist]" lines
    std::string kerning;  // "[KerningPairs]" lines (section left out when empty)
    std::string formats = "Format16 = 4444\nFormat32 = 8888\n";
    float charSpacing = 0.f;

    // Space, '_' and the letters, digits and '.' with advance 10; R, G and B in
    // their colours, the blank transparent, everything else white.
    static FixtureFont Fixed()
    {
        FixtureFont s;
        auto add = [&](char16_t c, uint32_t colour) { s.glyphs[c] = Glyph{10, 0.f, 0.f, colour}; };
        add(u' ', 0x00000000);
        add(u'_', 0xFFFFFFFF);
        add(u'.', 0xFFFFFFFF);
        for (char16_t c = u'a'; c <= u'z'; ++c)
            add(c, 0xFFFFFFFF);
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            add(c, 0xFFFFFFFF);
        for (char16_t c = u'0'; c <= u'9'; ++c)
            add(c, 0xFFFFFFFF);
        s.glyphs[u'R'].colour = 0xFFFF0000;
        s.glyphs[u'G'].colour = 0xFF00FF00;
        s.glyphs[u'B'].colour = 0xFF0000FF;
        return s;
    }
};

constexpr int CellW = 32;

inline aRect CellOf(int index, int height) { return aRect((index % 16) * CellW, (index / 16) * height, 0, height); }

// Writes <name>.png and <name>.ini into the folder; returns the ini path.
inline std::string WriteFont(const std::filesystem::path& dir, const std::string& name, const FixtureFont& fixture)
{
    const int rows = int(fixture.glyphs.size() + 15) / 16;
    imagegen::Picture pic = imagegen::Blank(16 * CellW, std::max(1, rows) * fixture.height, 0);
    std::string charlist;
    int index = 0;
    for (const auto& [code, g] : fixture.glyphs) {
        aRect cell = CellOf(index++, fixture.height);
        imagegen::FillRect(pic, cell.x, cell.y, g.width, fixture.height, g.colour);
        char line[128];
        std::snprintf(line, sizeof line, "%X = %d %d %d %d %g %g\n", unsigned(code), cell.x, cell.y, g.width,
                      fixture.height, double(g.before), double(g.after));
        charlist += line;
    }
    std::vector<uint8_t> png = imagegen::EncodePng(pic);
    std::ofstream(dir / (name + ".png"), std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                 std::streamsize(png.size()));
    std::ofstream ini(dir / (name + ".ini"));
    ini << "[General]\n" << fixture.formats << "Texture = " << name << ".png\n";
    ini << "CharSpacing = " << fixture.charSpacing << "\n" << fixture.general;
    ini << "[Charlist]\n" << charlist << fixture.charlist;
    if (!fixture.kerning.empty())
        ini << "[KerningPairs]\n" << fixture.kerning;
    return (dir / (name + ".ini")).string();
}

// An application object (never started) and a 320 x 240 graphics server:
// images load and draw, pixels are read back from the back buffer.
class TextTest : public testkit::graph::aGraphServerTest {
protected:
    std::unique_ptr<aApplication> app;
    std::unique_ptr<aGraphServer> graph;

    void SetUp() override
    {
        aGraphServerTest::SetUp();
        Desktop(1024, 768);
        app = std::make_unique<aApplication>();
        graph = std::make_unique<aGraphServer>(320, 240, false, false, true, "", 101, false, true);
    }
    void TearDown() override
    {
        graph.reset();
        app.reset();
        aGraphServerTest::TearDown();
    }
    std::string Font(const std::string& name, const FixtureFont& fixture = FixtureFont::Fixed())
    {
        return WriteFont(root, name, fixture);
    }
    uint32_t Pixel(int x, int y) const { return testkit::graph::BackPixel(*graph, x, y); }
    // Draws one frame with `draw` and leaves it in the back buffer.
    template <class F>
    void Frame(F&& draw)
    {
        ASSERT_TRUE(graph->beginScene());
        graph->setLinearFilter(false); // texels as they are
        draw();
        graph->endScene();
    }
    // The columns of row y whose pixel is `colour`, as [first, last] (-1, -1 when none).
    std::pair<int, int> Span(int y, uint32_t colour, int from = 0, int to = 320) const
    {
        int first = -1, last = -1;
        for (int x = from; x < to; ++x)
            if (Pixel(x, y) == colour) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    }
    std::pair<int, int> SpanY(int x, uint32_t colour, int from = 0, int to = 240) const
    {
        int first = -1, last = -1;
        for (int y = from; y < to; ++y)
            if (Pixel(x, y) == colour) {
                if (first < 0)
                    first = y;
                last = y;
            }
        return {first, last};
    }
};

} // namespace testkit::text
