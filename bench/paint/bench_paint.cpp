// A fast rubbing stroke on a paint-to-reveal canvas: 30 dabs of a 32 x 32
// brush a frame, the canvas drawn each frame; beside a plain loop over the
// same pixels (the same read, clamp and write on a vector) and a memcpy of
// the whole canvas, in the same run.
#include "game/SpyGame/puzzles/cBlockPictureRenderer.h"
#include "game/SpyGame/puzzles/testing/SolidPicture.h"
#include "platform/gfx/Display.h"
#include "platform/input/Input.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/util/aRandom.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace plat::gfx;

namespace {

// Compares painting on the reveal canvas with two simpler memory workloads of known size. One rig,
// built by the first benchmark that asks for it, owns the graphics server, the canvas and a
// running dab counter. Its Stroke method produces the dab positions and passes them to a callback,
// so the real canvas and the plain loop follow the same path. The dabs and the drawing are also
// timed apart, to show which half a change affects.
constexpr int W = 1024, H = 768;
constexpr int Canvas = 512;
constexpr int Brush = 32;
constexpr int DabsPerFrame = 30;

struct Rig {
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    std::unique_ptr<aImage> mask, brush;
    // The canvas gets the addresses of these two, so they must outlive it.
    aVec2 pos{0.f, 0.f}, scale{1.f, 1.f};
    std::unique_ptr<chp::cBlockPictureRenderer> canvas;
    // Counts dabs, not frames, and is never reset: each benchmark carries on along the path where
    // the last one stopped.
    int frame = 0;

    Rig()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        display::Override o;
        o.desktop = {1920, 1080, 60, Format::X8R8G8B8};
        o.workArea = {0, 0, 1920, 1040};
        // Set before the graphics server is made, so that it starts from this fixed desktop and
        // not from the machine's own.
        display::SetOverride(&o);
        plat::input::Reset();
        graph = std::make_unique<aGraphServer>(W, H, false, false, false, "", 0, false, true);
        app = std::make_unique<aApplication>();
        mask = testkit::paint::SolidPicture(Canvas, Canvas, 0xFF305070);
        brush = testkit::paint::SolidPicture(Brush, Brush, 0x40000000);
        canvas = std::make_unique<chp::cBlockPictureRenderer>(&pos, &scale);
        // Slow enough that the stroke never saturates.
        canvas->Init(mask.get(), brush.get(), aVec2(0.f, 0.f), 255, 0, 255, 0.001f);
        canvas->SetPageRect(aRect(0, 0, Canvas, Canvas));
        canvas->ResetCanvas();
        // A fixed seed makes the engine's random numbers repeat from run to run.
        a_srand(1);
    }
    // The canvas goes first because it was given plain pointers to mask and brush. The display
    // override is lifted last, after the graphics server is gone.
    ~Rig()
    {
        canvas.reset();
        mask.reset();
        brush.reset();
        app.reset();
        graph.reset();
        display::SetOverride(nullptr);
    }
    // One frame's dabs along a diagonal, a third of the jitter apart as a drag paints them.
    template <typename Dab>
    void Stroke(Dab&& dab)
    {
        const float step = float(Brush) / 6.f / 3.f;
        for (int k = 0; k < DabsPerFrame; ++k, ++frame) {
            // A step is 32 / 6 / 3, about 1.78 pixels. Dab 300 gives 533, which wraps at 480 to x
            // = 53, y = 26. With x at most 479, a 32-pixel brush ends at 511, so PlainLoop needs
            // no bounds check.
            const int at = int(float(frame % 2400) * step) % (Canvas - Brush);
            dab(at, at / 2);
        }
    }
};

Rig& GetRig()
{
    static Rig rig;
    return rig;
}

void PaintStroke(benchmark::State& state)
{
    Rig& rig = GetRig();
    for (auto _ : state) {
        rig.Stroke([&](int x, int y) { rig.canvas->PaintAt(x, y, 0.016f); });
        rig.graph->beginScene();
        rig.canvas->Render(1.f);
        rig.graph->endScene();
    }
    // Items are brush pixels: 30 x 32 x 32 = 30720 a frame, counted alike in PlainLoop so the
    // rates compare directly.
    state.SetItemsProcessed(state.iterations() * DabsPerFrame * Brush * Brush);
}

void PlainLoop(benchmark::State& state)
{
    Rig& rig = GetRig();
    std::vector<uint32_t> pixels(size_t(Canvas) * Canvas, 0x00305070);
    const std::vector<uint32_t> brush(size_t(Brush) * Brush, 0x40000000);
    const float amount = 0.001f * 0.016f;
    for (auto _ : state) {
        rig.Stroke([&](int x, int y) {
            for (int i = 0; i < Brush; ++i)
                for (int j = 0; j < Brush; ++j) {
                    // The inner loop runs down a column, so successive pixels lie 512 entries
                    // apart. Swapping the loops would change the memory pattern and with it the
                    // baseline.
                    uint32_t& c = pixels[size_t(x + i) + size_t(y + j) * Canvas];
                    // One dab adds 64 x 0.000016 = 0.001024, which the cast cuts off again. The
                    // alpha byte stays as it was, so the cost is the same however long the loop
                    // runs.
                    const float alpha = float(c >> 24) + float(brush[size_t(i + j * Brush)] >> 24) * amount;
                    c = (uint32_t(std::clamp(alpha, 0.f, 255.f)) << 24) | (c & 0xFFFFFF);
                }
        });
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * DabsPerFrame * Brush * Brush);
}

void CanvasMemcpy(benchmark::State& state)
{
    std::vector<uint32_t> from(size_t(Canvas) * Canvas, 0x80305070), to(from.size());
    for (auto _ : state) {
        // 512 x 512 pixels of 4 bytes make 1 MiB a pass.
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(from.size()) * 4);
}

// The stroke's two halves: the dabs alone and the drawing alone.
void PaintStrokeDabs(benchmark::State& state)
{
    Rig& rig = GetRig();
    for (auto _ : state)
        rig.Stroke([&](int x, int y) { rig.canvas->PaintAt(x, y, 0.016f); });
    state.SetItemsProcessed(state.iterations() * DabsPerFrame * Brush * Brush);
}

void PaintStrokeDraw(benchmark::State& state)
{
    Rig& rig = GetRig();
    for (auto _ : state) {
        // No dab falls between these frames, so a cost that arises only after painting would show
        // in PaintStroke and not here.
        rig.graph->beginScene();
        rig.canvas->Render(1.f);
        rig.graph->endScene();
    }
}

BENCHMARK(PaintStroke);
BENCHMARK(PaintStrokeDabs);
BENCHMARK(PaintStrokeDraw);
BENCHMARK(PlainLoop);
BENCHMARK(CanvasMemcpy);

} // namespace
