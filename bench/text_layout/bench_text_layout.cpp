// A 2,000-character text block in Liberation Sans 18 (rendered by the sample
// font generator), laid out with word wrap in a 600-pixel box and drawn through
// the graphics server's software device, beside drawing the same glyph quads
// straight through the device's sprite (positions and source rectangles worked
// out once, before timing).
#include "FontGen.h"
#include "platform/gfx/Display.h"
#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aTextBlock.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/a_log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace plat::gfx;

namespace {

// The benchmarks share one Rig, which renders a font to a temporary folder, loads it, lays out the
// text once and records a quad for each visible glyph. Layout and LayoutAndDraw set the same text
// and style again, so the block keeps matching the recorded quads whatever order the benchmarks
// run in. Drawing happens between beginScene and endScene, and EmptyScene measures that pair
// alone.
constexpr int W = 1024, H = 768;
constexpr uint16_t BoxWidth = 600;

// 2,000 characters of words of 2 to 9 letters, fixed seed.
std::u16string MakeText()
{
    uint32_t seed = 2024;
    auto next = [&] {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The low 8 bits are
        // dropped because in such a generator they repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    std::u16string text;
    while (text.size() < 2000) {
        const uint32_t letters = 2 + next() % 8;
        for (uint32_t i = 0; i < letters && text.size() < 2000; ++i)
            text += char16_t((i == 0 && next() % 5 == 0 ? u'A' : u'a') + next() % 26);
        // A full stop and space take two characters, so they are added only below 1,999. From
        // 1,998 they end at exactly 2,000, and at 1,999 a single space fills the last place.
        if (text.size() < 2000)
            text += (next() % 12 == 0 && text.size() < 1999) ? u". " : u" ";
    }
    text.resize(2000);
    return text;
}

struct Rig {
    std::filesystem::path folder;
    std::unique_ptr<aApplication> app;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aFont> font;
    aTextStyle style;
    std::unique_ptr<aTextBlock> block;
    std::u16string text = MakeText();
    // The glyphs the block draws: position and source.
    struct Quad {
        float x, y;
        Rect source;
    };
    std::vector<Quad> quads;

    Rig()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "umbr_bench_text_XXXXXX").string();
        // mkdtemp writes the unique name over the X's, so it needs a writable string.
        folder = mkdtemp(pattern.data());
        fontgen::Options o;
        o.ttf = VORN_SANS_REGULAR;
        o.pixelHeight = 18;
        o.textureName = "Main.png";
        o.ranges = fontgen::DefaultRanges();
        fontgen::Font f;
        std::string error;
        // Without a font there is nothing to measure, so the program stops here.
        if (!fontgen::Render(o, f, error))
            std::abort();
        std::ofstream(folder / "Main.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(f.png.data()), std::streamsize(f.png.size()));
        // The picture is saved under the same name as o.textureName above; both files must be
        // complete before aFont opens this one.
        std::ofstream(folder / "Main.ini") << f.description;

        display::Override over;
        over.desktop = {W, H, 60, Format::X8R8G8B8};
        over.workArea = {0, 0, W, H + 100};
        display::SetOverride(&over);
        app = std::make_unique<aApplication>();
        graph = std::make_unique<aGraphServer>(W, H, false, false, true, "", 0, false, true);
        font = std::make_unique<aFont>((folder / "Main.ini").string());
        style.setFont(font.get());
        style.setWordWrap(true);
        block = std::make_unique<aTextBlock>(text, BoxWidth, 0);
        block->setParent(&style);

        // The same glyphs at the same places (left aligned, no spacing of the style).
        const aFontDataLoader& glyphs = *font->getLoader();
        // The start at (20, 20) must equal the position Draw passes to the block, or the two
        // benchmarks would draw at different places.
        float y = 20.f;
        for (const aTextBlock::Line& line : block->getLines()) {
            float pen = 20.f;
            for (uint32_t k = line.start; k < line.start + line.count; ++k) {
                const aFontChar& g = glyphs.GetCharInfo(text[k]);
                // The gap between two glyphs joins the spacing of both with their kerning, and the
                // first glyph of a line has none. If the pen stands at 29 after the previous
                // glyph, with space before 1, kerning -1 and space after 1, this glyph starts at
                // 30. The check also keeps k - 1 within the line.
                if (k > line.start)
                    pen += g.spaceBefore + g.getKerning(text[k - 1]) + glyphs.GetCharInfo(text[k - 1]).spaceAfter;
                // A glyph of zero width gets no quad, but its spacing still moves the pen.
                if (g.rect.width)
                    quads.push_back(Quad{pen, y, Rect{g.rect.x, g.rect.y, g.rect.width, g.rect.height}});
                pen += font->charSpacing + float(g.rect.width);
            }
            y += glyphs.lineHeight;
        }
    }
    ~Rig()
    {
        // Released here and not by the members' own destructors, which run after this body, so the
        // display override and the folder outlast the objects built on them.
        block.reset();
        font.reset();
        graph.reset();
        app.reset();
        display::SetOverride(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Built on the first call and kept until the program ends. Callers fetch it before their timed
// loops, so the font rendering is not measured.
Rig& TheRig()
{
    static Rig rig;
    return rig;
}

// Line breaking alone: the block is marked and laid out again.
void Layout(benchmark::State& state)
{
    Rig& rig = TheRig();
    for (auto _ : state) {
        rig.block->setText(rig.text);
        rig.block->setParent(&rig.style);
        benchmark::DoNotOptimize(rig.block->getLines().data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rig.text.size()));
    state.counters["lines"] = double(rig.block->getLines().size());
}

// Drawing the laid-out block (one scene per iteration).
void Draw(benchmark::State& state)
{
    Rig& rig = TheRig();
    for (auto _ : state) {
        rig.graph->beginScene();
        rig.block->draw(aVec2(20.f, 20.f));
        rig.graph->endScene();
        benchmark::DoNotOptimize(rig.graph->getDevice()->BackBuffer()->Texels());
    }
    // Items here are glyph quads, as in DirectQuads, so those two rates compare directly. Layout
    // and LayoutAndDraw count characters of the text.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rig.quads.size()));
}

void LayoutAndDraw(benchmark::State& state)
{
    Rig& rig = TheRig();
    for (auto _ : state) {
        rig.block->setText(rig.text);
        rig.block->setParent(&rig.style);
        rig.graph->beginScene();
        rig.block->draw(aVec2(20.f, 20.f));
        rig.graph->endScene();
        benchmark::DoNotOptimize(rig.graph->getDevice()->BackBuffer()->Texels());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rig.text.size()));
}

// Baseline: the same glyph quads straight through the device's sprite.
void DirectQuads(benchmark::State& state)
{
    Rig& rig = TheRig();
    // One texture serves all the quads; it is looked up once, outside the timed loop.
    const TexturePtr& texture = rig.font->getLoader()->texture->getCurrent()->texture;
    for (auto _ : state) {
        rig.graph->beginScene();
        Sprite* sprite = rig.graph->getSprite();
        for (const Rig::Quad& q : rig.quads)
            (void)sprite->Draw(texture, &q.source, Vec2{1.f, 1.f}, Vec2{}, 0.f, Vec2{q.x, q.y}, 0xFFFFFFFF);
        rig.graph->endScene();
        benchmark::DoNotOptimize(rig.graph->getDevice()->BackBuffer()->Texels());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rig.quads.size()));
}

// The empty scene both drawing figures include.
void EmptyScene(benchmark::State& state)
{
    Rig& rig = TheRig();
    // Taking this time from Draw or DirectQuads leaves the cost of the glyphs: 300 microseconds
    // against 100 here would mean 200 for the text.
    for (auto _ : state) {
        rig.graph->beginScene();
        rig.graph->endScene();
        benchmark::DoNotOptimize(rig.graph->getDevice()->BackBuffer()->Texels());
    }
}

} // namespace

BENCHMARK(Layout)->Unit(benchmark::kMicrosecond);
BENCHMARK(Draw)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayoutAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(EmptyScene)->Unit(benchmark::kMicrosecond);
