// 20 particle systems of 500 live particles each at 30 steps a second: the
// simulation step, drawing through the graphics server's device, and a whole
// frame; beside a raw batched draw of the same quads (one indexed call per
// 500 quads from vertices made beforehand) on the same device.
#include "platform/gfx/Display.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/util/aRandom.h"

#include "ImageGen.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

using namespace plat::gfx;

namespace {

// Times a steady crowd of particles in three ways, stepping, drawing and both together, and sets a
// hand-made batch draw beside them. Every benchmark builds its own rig, which writes a texture and
// a settings file to a temporary folder, fires the systems and runs them for a while before the
// clock starts. The raw variant copies the corners and colours of those particles into vertex
// arrays once and then only submits them. Its distance from the normal drawing is the cost of
// going through the particle systems.
constexpr int W = 1024, H = 768;
constexpr int Systems = 20;
// Has to match max_particles in Settings: the raw benchmark makes indices for this many quads and
// no more, so a larger system would read past them.
constexpr int PerSystem = 500;

// Every particle lives forever (reborn in place), so each system keeps 500.
const char* const Settings = "max_particles 500\nfps 30\nemitter_life 0 0\nemit_per_sec 500 500\n"
                             "emitter_rtime 0 0\nemitter_size 0 40\nloop_ps 1\nparticle_life 1 2\n"
                             "velocity 10 40\ngravity 5 15\nspin 1 3 0.5\nsize_min 8 8\nsize_mid 16 16\n"
                             "size_max 6 6\ncolor ffffe080 c0ff9040 40ff4000 0.2 0.2\nblend_mode 1\n"
                             "texture spark\n";

// Answers every image request with the one spark picture, whatever name is asked for. The picture
// stays owned here, so it must be loaded before the systems are made and outlive them.
class Images : public aImageManagerInterface {
public:
    std::unique_ptr<aImage> spark;
    aImage* GetImage(const std::string&, const std::string&) override { return spark.get(); }
    bool HasImage(const std::string&, const std::string&) override { return spark != nullptr; }
};

struct Rig {
    std::filesystem::path dir;
    std::unique_ptr<aApplication> app;
    std::unique_ptr<aGraphServer> graph;
    Images images;
    std::vector<std::unique_ptr<aParticleSystem>> systems;

    Rig()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        dir = std::filesystem::temp_directory_path() / ("bench_particles_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        display::Override o;
        o.desktop = {1920, 1080, 60, Format::X8R8G8B8};
        o.workArea = {0, 0, 1920, 1040};
        // In force before the graphics server is made, so the desktop it sees does not depend on
        // the machine.
        display::SetOverride(&o);
        app = std::make_unique<aApplication>();
        graph = std::make_unique<aGraphServer>(W, H, false, false, false, "", 0, false, true);
        const std::string png = (dir / "spark.png").string();
        const auto bytes = imagegen::EncodePng(imagegen::Badge(16, 16));
        std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        images.spark = std::make_unique<aImage>(png, 21, 21);
        const std::string psys = (dir / "bench.psys").string();
        std::ofstream(psys) << Settings;
        // Seeded before the first system exists, so that each rig starts from the same random
        // sequence and runs stay comparable.
        a_srand(1);
        for (int i = 0; i < Systems; ++i) {
            systems.push_back(std::make_unique<aParticleSystem>(psys, &images, ""));
            // A grid of 5 columns and 4 rows. System 7 is in column 2, row 1, at 500, 280; the
            // last one, 19, is at 940, 640, still inside the 1024 x 768 screen.
            systems.back()->FireAt(aVec2(float(60 + (i % 5) * 220), float(100 + (i / 5) * 180)));
        }
        // Into the steady state.
        for (int f = 0; f < 60; ++f)
            Update();
    }
    // The systems were given a pointer to images, so they go first. The spark and its texture
    // follow while the graphics server still exists, and only then the server, the application and
    // the files.
    ~Rig()
    {
        systems.clear();
        images.spark.reset();
        graph.reset();
        app.reset();
        display::SetOverride(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // One step of a thirtieth of a second, in line with fps 30 in Settings. The constructor runs
    // 60 of them, two simulated seconds, before anything is timed.
    void Update()
    {
        for (auto& s : systems)
            s->Update(1.f / 30.f);
    }
    void Render()
    {
        graph->beginScene();
        for (auto& s : systems)
            s->Render();
        graph->endScene();
    }
    // The benchmarks read this once after their loop and multiply it by the iterations, so the
    // item rate relies on the count staying level: 20 x 500 = 10000 when all systems are full.
    int Live() const
    {
        int n = 0;
        for (const auto& s : systems)
            n += s->GetLiveCount();
        return n;
    }
};

// Clamps to 0 to 1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
uint32_t Byte(float c) { return c >= 1.f ? 255u : c <= 0.f ? 0u : uint32_t(c * 255.f + 0.5f); }

void ParticlesUpdate(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state)
        rig.Update();
    state.SetItemsProcessed(int64_t(state.iterations()) * rig.Live());
    state.counters["live"] = rig.Live();
}

void ParticlesRender(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state) {
        rig.Render();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * rig.Live());
}

void ParticlesFrame(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state) {
        rig.Update();
        rig.Render();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * rig.Live());
}

// The same quads, their vertices made once, drawn straight through the device.
void RawBatchedQuads(benchmark::State& state)
{
    // Never updated here, so the particles stand still and the vertices made below remain valid
    // for all frames.
    Rig rig;
    std::vector<std::vector<Vertex>> batches;
    for (const auto& s : rig.systems) {
        std::vector<Vertex> v;
        for (const aParticle* p = s->GetParticles(); p; p = p->next)
            for (int i = 0; i < 4; ++i) {
                Vertex vertex;
                vertex.x = p->corners[i].x;
                vertex.y = p->corners[i].y;
                // Packs alpha into the top byte, then red, green and blue; the float array keeps
                // alpha last, hence index 3 first.
                vertex.diffuse = Byte(p->color[3]) << 24 | Byte(p->color[0]) << 16 | Byte(p->color[1]) << 8 |
                                 Byte(p->color[2]);
                // Bit 0 of the corner number picks left or right and bit 1 top or bottom, so
                // corner 2 gets u = 0, v = 1. This relies on the particle's corners being stored
                // in the same order.
                vertex.u = (i & 1) ? 1.f : 0.f;
                vertex.v = (i & 2) ? 1.f : 0.f;
                v.push_back(vertex);
            }
        batches.push_back(std::move(v));
    }
    std::vector<uint16_t> indices;
    // Two triangles for each quad, sharing the edge between corners 1 and 2. Quad 3 becomes 12,
    // 14, 13 and 13, 14, 15. The highest index is 1999; 16 bits would last for 16384 quads.
    for (int q = 0; q < PerSystem; ++q)
        for (int k : {0, 2, 1, 1, 2, 3})
            indices.push_back(uint16_t(q * 4 + k));
    Device* device = rig.graph->getDevice();
    const TexturePtr texture = rig.images.spark->getCurrent()->texture;
    int quads = 0;
    for (auto _ : state) {
        rig.graph->beginScene();
        // The same mode number as blend_mode in Settings, so both ways of drawing blend alike. It
        // is set back to 0 before the scene ends.
        rig.graph->setBlendMode(1);
        device->SetTexture(texture);
        quads = 0;
        for (const auto& v : batches) {
            // Four vertices make a quad, so a full system submits 1000 triangles over 2000
            // vertices. A smaller batch just uses the front part of the shared indices.
            const auto n = uint32_t(v.size() / 4);
            (void)device->DrawIndexedPrimitiveUP(Primitive::TriangleList, n * 2, indices.data(), v.data(), n * 4);
            quads += int(n);
        }
        rig.graph->setBlendMode(0);
        rig.graph->endScene();
        benchmark::ClobberMemory();
    }
    // The quads of the last frame stand for all frames, since the batches never change.
    state.SetItemsProcessed(int64_t(state.iterations()) * quads);
}

} // namespace

// Times are for one step or frame of all 20 systems; at 30 steps a second a whole frame has about
// 33333 microseconds.
BENCHMARK(ParticlesUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParticlesRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParticlesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBatchedQuads)->Unit(benchmark::kMicrosecond);
