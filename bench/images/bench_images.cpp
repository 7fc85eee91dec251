// Loading 200 generated PNG pictures through aImage (file layer, decoding,
// texture) beside decoding the same files with libpng alone.
#include "ImageGen.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aApplication.h"

#include <benchmark/benchmark.h>
#include <png.h>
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
constexpr int PictureCount = 200;

struct Data {
    std::string root;
    std::vector<std::string> files;
    std::unique_ptr<aGraphServer> server;
    std::unique_ptr<aApplication> app;

    Data()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        root = (fs::temp_directory_path() / ("umbr_bench_images_" + std::to_string(getpid()))).string();
        fs::create_directories(root);
        // Pictures of the sample kinds, 64 to 256 pixels a side.
        for (int i = 0; i < PictureCount; ++i) {
            const int w = 64 + (i * 37) % 193, h = 64 + (i * 59) % 193;
            const imagegen::Picture p = i % 2 ? imagegen::Shapes(w, h) : imagegen::Landscape(w, h);
            const std::vector<uint8_t> bytes = imagegen::EncodePng(p);
            char name[32];
            std::snprintf(name, sizeof name, "/p%03d.png", i);
            files.push_back(root + name);
            std::ofstream(files.back(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        // A headless graphics server first, then the application (file layer).
        server = std::make_unique<aGraphServer>(640, 480, false, false, true, "bench", 0, false, true);
        app = std::make_unique<aApplication>();
    }
    ~Data()
    {
        app.reset();
        server.reset();
        fs::remove_all(root);
    }
};

Data& Shared()
{
    static Data data;
    return data;
}

void BM_aImageLoad(benchmark::State& state)
{
    Data& data = Shared();
    for (auto _ : state) {
        for (const std::string& file : data.files) {
            aImage image(file, 21, 21);
            benchmark::DoNotOptimize(image.getCurrent());
        }
    }
    state.SetItemsProcessed(state.iterations() * PictureCount);
}
BENCHMARK(BM_aImageLoad)->Unit(benchmark::kMillisecond);

void BM_RawLibpng(benchmark::State& state)
{
    Data& data = Shared();
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> pixels;
    for (auto _ : state) {
        for (const std::string& file : data.files) {
            std::ifstream in(file, std::ios::binary | std::ios::ate);
            bytes.resize(size_t(in.tellg()));
            in.seekg(0);
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            png_image image;
            std::memset(&image, 0, sizeof image);
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
                state.SkipWithError("libpng cannot read a picture");
            image.format = PNG_FORMAT_BGRA;
            pixels.resize(size_t(image.width) * image.height);
            if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
                state.SkipWithError("libpng cannot decode a picture");
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * PictureCount);
}
BENCHMARK(BM_RawLibpng)->Unit(benchmark::kMillisecond);

} // namespace
