// The player's decode and colour conversion of 300 frames at 1024x768, beside
// libtheora's own decode of the same file without conversion.
#include "umbr/video/aTheoraVideo.h"

#include "VideoGen.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct Sample {
    std::vector<uint8_t> bytes;
    std::string path;
    float frameDuration = 0.f;

    Sample()
    {
        videogen::VideoParams params;
        params.frames = 300;
        params.width = 1024;
        params.height = 768;
        params.fpsNumerator = 30;
        params.keyframeInterval = 64;
        bytes = videogen::EncodeVideo(params);
        path = (std::filesystem::temp_directory_path() / "umbr_bench_video.ogv").string();
        videogen::WriteFile(path, bytes);
        frameDuration = 1.f / 30.f;
    }
    ~Sample() { std::filesystem::remove(path); }
};

const Sample& sample()
{
    static const Sample s;
    return s;
}

void BM_PlayerDecodeAndConvert300(benchmark::State& state)
{
    const Sample& s = sample();
    for (auto _ : state) {
        aTheoraVideo video;
        video.Play(s.path, false, false, nullptr, nullptr, nullptr, nullptr, false, false);
        int frames = 1;
        while (video.IsPlaying()) {
            video.Update(s.frameDuration * 1.01f);
            ++frames;
        }
        benchmark::DoNotOptimize(video.GetFrameImage().GetPixels());
        state.counters["frames"] = frames - 1;
    }
}
BENCHMARK(BM_PlayerDecodeAndConvert300)->Unit(benchmark::kMillisecond);

void BM_LibtheoraRawDecode300(benchmark::State& state)
{
    const Sample& s = sample();
    for (auto _ : state) {
        videogen::RawVideo raw = videogen::DecodeRaw(s.bytes, false);
        benchmark::DoNotOptimize(raw.frames.size());
        state.counters["frames"] = double(raw.frames.size());
    }
}
BENCHMARK(BM_LibtheoraRawDecode300)->Unit(benchmark::kMillisecond);

} // namespace
