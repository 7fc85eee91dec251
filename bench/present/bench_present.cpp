// The cost of showing one finished 1024x768 frame in a window: SDL's OpenGL
// renderer as the frame was shown before (streaming texture, copy, present),
// beside the presenter, which takes the window's own surface where OpenGL is a
// software renderer, and a plain copy of the frame's bytes. Wall time and the
// CPU time of the whole process (the system's OpenGL threads included); no
// vertical sync. Needs a display: run under xvfb-run on a machine without a GPU.
// Beside them, the frame scaled into a 1280x1024 screen (1280x960, the bars
// left out) by SDL's linear stretch and by ours (the same pixels).
#include "platform/gfx/LinearStretch.h"
#include "platform/gfx/Presenter.h"
#include "platform/gfx/Texture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace plat::gfx;

namespace {

constexpr int W = 1024, H = 768;

TexturePtr MakeFrame()
{
    TexturePtr frame = Texture::Create(W, H, Format::X8R8G8B8, Pool::Default, Texture::UsageRenderTarget);
    uint32_t* px = frame->TargetPixels();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            px[size_t(y) * W + x] = 0xFF000000u | uint32_t(x * 255 / W) << 16 | uint32_t(y * 255 / H) << 8 | 0x40;
    return frame;
}

SDL_Window* MakeWindow(Uint32 flags)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    return SDL_CreateWindow("bench", 0, 0, W, H, SDL_WINDOW_SHOWN | flags);
}

void BM_CopyFrame(benchmark::State& state)
{
    const TexturePtr frame = MakeFrame();
    std::vector<uint32_t> out(size_t(W) * H);
    for (auto _ : state) {
        std::memcpy(out.data(), frame->Texels(), out.size() * 4);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

constexpr int ScaledW = 1280, ScaledH = 960;

void BM_ScaleSdlStretch(benchmark::State& state)
{
    const TexturePtr frame = MakeFrame();
    std::vector<uint32_t> out(size_t(ScaledW) * ScaledH);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame->Texels()), W, H, 32, W * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), ScaledW, ScaledH, 32, ScaledW * 4, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        SDL_SoftStretchLinear(src, nullptr, dst, nullptr);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

void BM_ScaleLinearStretch(benchmark::State& state)
{
    const TexturePtr frame = MakeFrame();
    std::vector<uint32_t> out(size_t(ScaledW) * ScaledH);
    LinearStretch stretch;
    for (auto _ : state) {
        stretch.Scale(frame->Texels(), W, H, W * 4, out.data(), ScaledW, ScaledH, ScaledW * 4);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

// The frame through SDL's accelerated renderer, as it was always presented.
void BM_PresentSdlRenderer(benchmark::State& state)
{
    SDL_Window* window = MakeWindow(SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        state.SkipWithError("no display or renderer");
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name ? info.name : "");
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, W, H);
    const TexturePtr frame = MakeFrame();
    for (auto _ : state) {
        SDL_UpdateTexture(texture, nullptr, frame->Texels(), W * 4);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

void BM_PresentPresenter(benchmark::State& state)
{
    SDL_Window* window = MakeWindow(SDL_WINDOW_OPENGL);
    std::string why;
    std::unique_ptr<Presenter> presenter = window ? Presenter::Create(window, false, why) : nullptr;
    if (!presenter) {
        state.SkipWithError("no display or presenter");
        return;
    }
    state.SetLabel(presenter->IsSoftware() ? "window surface" : "renderer");
    const TexturePtr frame = MakeFrame();
    for (auto _ : state)
        presenter->Present(*frame);
    presenter.reset();
    SDL_DestroyWindow(window);
}

} // namespace

BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ScaleSdlStretch)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ScaleLinearStretch)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PresentSdlRenderer)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PresentPresenter)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
