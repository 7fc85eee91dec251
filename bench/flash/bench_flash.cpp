// The flashlight crossing a 1024 x 768 darkness: each step refills the old
// hole, cuts the new one (a 256 x 256 mask) and draws the darkness and the
// light; beside a memcpy of the whole darkness, in the same run.
#include "../common/HeadlessScreen.h"
#include "game/SpyGame/puzzles/CHiderFlash.h"
#include "game/SpyGame/puzzles/testing/SolidPicture.h"
#include "umbr/gfx/aImage.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int W = 1024, H = 768;
constexpr int Light = 256;

struct Rig {
    benchkit::HeadlessScreen screen{W, H};
    std::unique_ptr<CHiderFlash> flash;
    int step = 0;

    Rig()
    {
        flash = std::make_unique<CHiderFlash>(nullptr, nullptr, nullptr, nullptr);
        flash->SetImages(testkit::paint::SolidPicture(W, H, 0xFF000000),
                         testkit::paint::SolidPicture(Light, Light, 0x40FFFFE0),
                         testkit::paint::SolidPicture(Light, Light, 0xC0000000));
        flash->SetDarknessAlpha(0.9f);
    }
    ~Rig() { flash.reset(); }
    // The next centre on a slow sweep over the screen and past its edges.
    aVec2 Next()
    {
        ++step;
        return aVec2(float(step * 7 % (W + Light)) - Light / 2, float(step * 3 % (H + Light)) - Light / 2);
    }
};

Rig& GetRig()
{
    static Rig rig;
    return rig;
}

void FlashMove(benchmark::State& state)
{
    Rig& rig = GetRig();
    for (auto _ : state)
        rig.flash->SetLightCenter(rig.Next());
    state.SetItemsProcessed(state.iterations() * 2 * Light * Light);
}

void FlashMoveAndDraw(benchmark::State& state)
{
    Rig& rig = GetRig();
    for (auto _ : state) {
        rig.flash->SetLightCenter(rig.Next());
        rig.screen.graph->beginScene();
        rig.flash->Render(true);
        rig.screen.graph->endScene();
    }
}

void DarknessMemcpy(benchmark::State& state)
{
    std::vector<uint32_t> from(size_t(W) * H, 0xFF000000), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(from.size()) * 4);
}

BENCHMARK(FlashMove);
BENCHMARK(FlashMoveAndDraw);
BENCHMARK(DarknessMemcpy);

} // namespace
