// The player's decode and colour conversion of 300 frames at 1024x768 of
// moving, textured content, beside libtheora's own decode of the same file
// without conversion; and the colour conversion of one frame alone, vector
// rows beside the scalar ones.
#include "umbr/video/aTheoraVideo.h"
#include "umbr/video/aYuvToRgb.h"

#include "VideoGen.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Holds the clip twice, as bytes in memory and as a file in the temp folder, because the raw
// decode reads the bytes while the player opens a path. Both copies come from one EncodeVideo
// call, so the two decode benchmarks work on identical data.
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
        params.textured = true;
        bytes = videogen::EncodeVideo(params);
        path = (std::filesystem::temp_directory_path() / "umbr_bench_video.ogv").string();
        videogen::WriteFile(path, bytes);
        frameDuration = 1.f / 30.f;
    }
    ~Sample() { std::filesystem::remove(path); }
};

// The clip is encoded on the first call and then shared. The benchmarks call this ahead of their
// loops, so the encoding stays out of the measured time.
const Sample& sample()
{
    static const Sample s;
    return s;
}

void BM_PlayerDecodeAndConvert300(benchmark::State& state)
{
    const Sample& s = sample();
    for (auto _ : state) {
        // A new player for each iteration, so opening the file and tearing the player down are
        // timed as well.
        aTheoraVideo video;
        video.Play(s.path, false, false, nullptr, nullptr, nullptr, nullptr, false, false);
        // Starts at 1 and is reported less 1, so the counter equals the number of Update calls.
        int frames = 1;
        while (video.IsPlaying()) {
            // Each step is 1% longer than a frame: 300 steps add up to 303 frame times, which
            // leaves room for float rounding.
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

// The picture and the output buffer are made before the loop, so only the row conversion is timed.
void ConvertFrame(benchmark::State& state, bool scalar)
{
    videogen::VideoParams params;
    params.width = 1024;
    params.height = 768;
    params.textured = true;
    const videogen::Picture p = videogen::DrawFrame(params, 7);
    std::vector<uint32_t> out(size_t(p.width) * p.height, 0xFF000000u);
    for (auto _ : state) {
        // Two luma rows share one chroma row through y / 2: rows 0 and 1 read chroma row 0, rows 2
        // and 3 read row 1. A chroma row is 512 samples long here.
        for (uint32_t y = 0; y < p.height; ++y)
            aYuvToRgb::PairRow(p.y.data() + size_t(y) * p.width, p.u.data() + size_t(y / 2) * (p.width / 2),
                               p.v.data() + size_t(y / 2) * (p.width / 2), out.data() + size_t(y) * p.width,
                               p.width, scalar);
        benchmark::DoNotOptimize(out.data());
        // Makes the compiler treat the pixels as read, so it cannot drop writes that the next
        // iteration repeats.
        benchmark::ClobberMemory();
    }
}
void BM_ConvertFrameVector(benchmark::State& state) { ConvertFrame(state, false); }
void BM_ConvertFrameScalar(benchmark::State& state) { ConvertFrame(state, true); }
BENCHMARK(BM_ConvertFrameVector)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertFrameScalar)->Unit(benchmark::kMicrosecond);

} // namespace
