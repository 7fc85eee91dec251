// Loading generated pictures through aImage (file layer, decoding, texture)
// beside decoding the same files with libpng or libjpeg alone: 200 small PNG
// and JPEG pictures, and a few of 1024 x 768 of each kind.
#include "ImageGen.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aApplication.h"

#include "../common/DecodeRaw.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Measures how long picture files take to become usable pixels, once through the engine's image
// class and once through the bare codec. The first benchmark to run builds one shared fixture,
// which writes all the pictures to a temporary folder and starts the graphics server and the
// application. Each timed pass then walks one whole set of files, so paired figures cover the same
// pictures. The raw side reads every file from disk itself before decoding, which keeps file
// access in its figure too.
constexpr int PictureCount = 200;
constexpr int LargeCount = 4;

// The sets of files each benchmark pair reads.
enum Set { SmallPng, SmallJpeg, LargePng, LargeJpeg, SetCount };

struct Data {
    std::string root;
    // One list of paths for each value of Set. SetCount only sizes the array, so a new set has to
    // go before it in the enum.
    std::vector<std::string> files[SetCount];
    std::unique_ptr<aGraphServer> server;
    std::unique_ptr<aApplication> app;

    // The pattern brings its own leading slash because root ends without one. The stream is a
    // temporary, so the file is flushed and closed at the end of the statement, before a benchmark
    // can read it.
    void Write(Set set, const char* pattern, int i, const std::vector<uint8_t>& bytes)
    {
        char name[32];
        std::snprintf(name, sizeof name, pattern, i);
        files[set].push_back(root + name);
        std::ofstream(files[set].back(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    Data()
    {
        // The final 0 keeps a driver that is already set in the environment. The call has to come
        // before the graphics server is made, since SDL picks its video driver when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The process id keeps two runs at the same time out of each other's folder.
        root = (fs::temp_directory_path() / ("umbr_bench_images_" + std::to_string(getpid()))).string();
        fs::create_directories(root);
        // Pictures of the sample kinds, 64 to 256 pixels a side.
        for (int i = 0; i < PictureCount; ++i) {
            // The remainder is 0 to 192, hence sides of 64 to 256. Picture 10 is 241 x 75: 370 %
            // 193 = 177 and 590 % 193 = 11.
            const int w = 64 + (i * 37) % 193, h = 64 + (i * 59) % 193;
            const imagegen::Picture p = i % 2 ? imagegen::Shapes(w, h) : imagegen::Landscape(w, h);
            // The same picture goes into both sets, so PNG and JPEG figures differ by format and
            // not by content.
            Write(SmallPng, "/p%03d.png", i, imagegen::EncodePng(p));
            Write(SmallJpeg, "/j%03d.jpg", i, imagegen::EncodeJpeg(p, 90));
        }
        // Full-screen backgrounds.
        for (int i = 0; i < LargeCount; ++i) {
            const imagegen::Picture p = i % 2 ? imagegen::Shapes(1024, 768) : imagegen::Landscape(1024, 768);
            Write(LargePng, "/large%d.png", i, imagegen::EncodePng(p));
            Write(LargeJpeg, "/large%d.jpg", i, imagegen::EncodeJpeg(p, 90));
        }
        // A headless graphics server first, then the application (file layer).
        server = std::make_unique<aGraphServer>(640, 480, false, false, true, "bench", 0, false, true);
        app = std::make_unique<aApplication>();
    }
    ~Data()
    {
        // Taken down in the reverse of the order they were made in; the folder goes last, when the
        // application with its file layer is gone.
        app.reset();
        server.reset();
        fs::remove_all(root);
    }
};

// Built on the first call, which the benchmarks make ahead of their timed loop, so writing the
// pictures is not measured. It lives until the program exits.
Data& Shared()
{
    static Data data;
    return data;
}

void ReadFile(const std::string& file, std::vector<uint8_t>& bytes)
{
    // Opening at the end makes tellg the file size. The file must exist: a failed stream gives -1,
    // and the resize would throw.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    bytes.resize(size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void LoadThroughImage(benchmark::State& state, Set set)
{
    Data& data = Shared();
    for (auto _ : state) {
        for (const std::string& file : data.files[set]) {
            // Made and destroyed within the pass, so the time includes releasing the picture as
            // well as loading it.
            aImage image(file, 21, 21);
            if (!image.getCurrent()) {
                state.SkipWithError("aImage cannot load a picture");
                return;
            }
            benchmark::DoNotOptimize(image.getCurrent());
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(data.files[set].size()));
}

// libpng's simplified interface into one reused buffer.
void RawLibpng(benchmark::State& state, Set set)
{
    Data& data = Shared();
    // Both buffers outlive the loop and keep their capacity, so after the first pass ReadFile
    // seldom has to allocate.
    std::vector<uint8_t> bytes, pixels;
    for (auto _ : state) {
        for (const std::string& file : data.files[set]) {
            ReadFile(file, bytes);
            if (benchkit::DecodePngRaw(bytes, pixels) == 0)
                state.SkipWithError("libpng cannot decode a picture");
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(data.files[set].size()));
}

// libjpeg into one reused buffer, BGRA scanlines (the layout of a texture).
void RawLibjpeg(benchmark::State& state, Set set)
{
    Data& data = Shared();
    std::vector<uint8_t> bytes, pixels;
    for (auto _ : state) {
        for (const std::string& file : data.files[set]) {
            ReadFile(file, bytes);
            benchkit::DecodeJpegRaw(bytes, pixels);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(data.files[set].size()));
}

void BM_aImageLoad(benchmark::State& state) { LoadThroughImage(state, SmallPng); }
void BM_RawLibpng(benchmark::State& state) { RawLibpng(state, SmallPng); }
void BM_aImageLoadJpeg(benchmark::State& state) { LoadThroughImage(state, SmallJpeg); }
void BM_RawLibjpeg(benchmark::State& state) { RawLibjpeg(state, SmallJpeg); }
void BM_aImageLoadPng1024(benchmark::State& state) { LoadThroughImage(state, LargePng); }
void BM_RawLibpng1024(benchmark::State& state) { RawLibpng(state, LargePng); }
void BM_aImageLoadJpeg1024(benchmark::State& state) { LoadThroughImage(state, LargeJpeg); }
void BM_RawLibjpeg1024(benchmark::State& state) { RawLibjpeg(state, LargeJpeg); }
// The time shown is for a whole set, not for one picture: 10 ms here would mean 0.05 ms for each
// of the 200 files.
BENCHMARK(BM_aImageLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_aImageLoadJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLibjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_aImageLoadPng1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLibpng1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_aImageLoadJpeg1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLibjpeg1024)->Unit(benchmark::kMillisecond);

} // namespace
