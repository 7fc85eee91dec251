// A 1024x768 frame of a 2D scene drawn through the graphics server's software
// device, beside SDL's own software renderer drawing the same quads (aligned
// copies through its blitter, the others through SDL_RenderGeometry) and a
// plain copy of the frame's bytes.
// Scene: a full-screen opaque background, 200 alpha-blended 64x64 images at
// whole pixels, 50 rotated and scaled images, 2,000 additive particles.
#include "platform/gfx/Display.h"
#include "umbr/gfx/aGraphServer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace plat::gfx;

namespace {

constexpr int W = 1024, H = 768;
constexpr float Tile = 256.f;

// State of the generator behind Next and Unit. MakeScene sets it back, so a scene is the same each
// time it is built.
uint32_t g_seed = 12345;
uint32_t Next()
{
    // A linear congruential step that relies on unsigned wraparound. The low bits of such a
    // generator repeat after short periods, so the shift drops eight of them and leaves 24 bits.
    g_seed = g_seed * 1103515245u + 12345u;
    return g_seed >> 8;
}
// From 0 to 1, both included, in 65536 steps.
float Unit() { return float(Next() & 0xFFFF) / 65535.f; }

// Pixels as 0xAARRGGBB, row after row without padding, so pixel (x, y) is argb[y * w + x]. Both
// rigs upload their textures from this layout.
struct Picture {
    int w, h;
    std::vector<uint32_t> argb;
};

Picture MakeBackground()
{
    Picture p{W, H, std::vector<uint32_t>(size_t(W) * H)};
    // Red follows x, green follows y and blue their exclusive or, repeating every 256 pixels.
    // Alpha is 255 throughout, so the picture stays opaque even when drawn with blending.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            p.argb[size_t(y) * W + x] = 0xFF000000u | uint32_t(x & 255) << 16 | uint32_t(y & 255) << 8 | uint32_t((x ^ y) & 255);
    return p;
}

// A disc with a soft edge: opaque middle, transparent corners.
Picture MakeSprite(int size, uint32_t rgb)
{
    Picture p{size, size, std::vector<uint32_t>(size_t(size) * size)};
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the centre in units of the radius, taken at the middle of the pixel.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // Full alpha up to d = 0.75, then a linear fall to 0 at d = 1; d = 0.875 gives 0.5.
            const float a = std::clamp((1.f - d) * 4.f, 0.f, 1.f);
            // The colour is not multiplied by alpha. The top byte of rgb must be 0, since it is
            // joined to the alpha with an or.
            p.argb[size_t(y) * size + x] = uint32_t(a * 255.f) << 24 | rgb;
        }
    return p;
}

// One quad of the scene: corners (strip order), texture coordinates and colour.
struct Quad {
    // Index into Scene::pictures and into the texture arrays of both rigs, which keep the same
    // order.
    int picture; // 0 background, 1 sprite, 2 particle
    float x[4], y[4], u[4], v[4];
    uint32_t colour;
    bool additive;
    // For the graphics server: the sprite call that makes these corners.
    Vec2 scale, centre, move;
    float angle;
};

struct Scene {
    Picture pictures[3];
    std::vector<Quad> quads;
};

// Fills in a quad in both forms: the corners that SdlRig draws, and the scale, centre, angle and
// move that UmbrRig passes to the sprite. The two must describe the same shape, or the benchmarks
// would draw different scenes.
Quad SpriteQuad(int picture, int w, int h, Vec2 scale, Vec2 centre, float angle, Vec2 move, uint32_t colour,
                bool additive)
{
    Quad q{picture, {}, {}, {}, {}, colour, additive, scale, centre, move, angle};
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i chooses the right edge and bit 1 the bottom, which gives top left, top right,
        // bottom left, bottom right.
        const float px = (i & 1) ? float(w) : 0.f, py = (i & 2) ? float(h) : 0.f;
        // The centre is subtracted after scaling, so it is given in scaled pixels.
        const float qx = scale.x * px - centre.x, qy = scale.y * py - centre.y;
        // Without rotation the centre cancels out, and leaving it out keeps whole-pixel positions
        // exact. Otherwise the corner turns about the centre, anticlockwise on screen: for a 64x64
        // picture with centre (32, 32), a quarter turn takes corner (0, 0) to (0, 64).
        q.x[i] = angle == 0.f ? scale.x * px + move.x : centre.x + qx * c + qy * s + move.x;
        q.y[i] = angle == 0.f ? scale.y * py + move.y : centre.y - qx * s + qy * c + move.y;
        q.u[i] = (i & 1) ? 1.f : 0.f;
        q.v[i] = (i & 2) ? 1.f : 0.f;
    }
    return q;
}

// Bits that can be combined; All is the sum of the four.
enum Part { Background = 1, Images = 2, Rotated = 4, Particles = 8, All = 15 };

Scene MakeScene(int parts)
{
    // Restarting the sequence gives both renderers the same quads for the same parts. Parts draw
    // numbers in turn, so the particles of All lie elsewhere than those of Particles alone.
    g_seed = 12345;
    Scene s;
    s.pictures[0] = MakeBackground();
    s.pictures[1] = MakeSprite(64, 0x3080C0);
    s.pictures[2] = MakeSprite(16, 0xFFC040);
    if (parts & Background)
        s.quads.push_back(SpriteQuad(0, W, H, {1, 1}, {}, 0, {0, 0}, 0xFFFFFFFF, false));
    // Positions are whole numbers, x from 0 to 959 and y from 0 to 703, so the 64-pixel images
    // stay inside the frame. SdlRig relies on this when it casts them to int.
    if (parts & Images)
        for (int i = 0; i < 200; ++i)
            s.quads.push_back(SpriteQuad(1, 64, 64, {1, 1}, {}, 0, {float(Next() % (W - 64)), float(Next() % (H - 64))},
                                         0xFFFFFFFF, false));
    if (parts & Rotated)
        for (int i = 0; i < 50; ++i) {
            // Scales from 0.5 to 2, so sides of 32 to 128 pixels. The centre of 32 * k is the
            // middle of the scaled picture. Large ones may reach past the right or bottom edge.
            const float k = 0.5f + 1.5f * Unit();
            s.quads.push_back(SpriteQuad(1, 64, 64, {k, k}, {32 * k, 32 * k}, Unit() * 6.283f,
                                         {Unit() * (W - 96), Unit() * (H - 96)}, 0xFFFFFFFF, false));
        }
    if (parts & Particles)
        for (int i = 0; i < 2000; ++i) {
            // Sides from 8 to 24 pixels; the margin of 24 keeps the largest inside the frame.
            // Alpha lies between 64 and 255.
            const float k = 0.5f + Unit();
            const uint32_t colour = uint32_t(64 + Next() % 192) << 24 | (Next() & 0xFFFFFF);
            s.quads.push_back(SpriteQuad(2, 16, 16, {k, k}, {}, 0, {Unit() * (W - 24), Unit() * (H - 24)}, colour, true));
        }
    return s;
}

// The graphics server's device, headless.
struct UmbrRig {
    std::unique_ptr<aGraphServer> graph;
    // Declared after graph, so the textures are released before the server.
    TexturePtr textures[3];

    explicit UmbrRig(const Scene& scene)
    {
        // The override is in place before the server is made, and the destructor takes it away
        // again.
        display::Override o;
        o.desktop = {W, H, 60, Format::X8R8G8B8};
        o.workArea = {0, 0, W, H + 100};
        display::SetOverride(&o);
        graph = std::make_unique<aGraphServer>(W, H, false, false, true, "", 0, false, true);
        for (int i = 0; i < 3; ++i) {
            const Picture& p = scene.pictures[i];
            textures[i] = Texture::Create(p.w, p.h, Format::A8R8G8B8, Pool::Managed);
            LockedRect lr;
            // A texture that cannot be locked is left unfilled and is not unlocked.
            if (textures[i]->Lock(lr, nullptr, false) != Result::Ok)
                continue;
            // Copied by rows, because the pitch of the locked texture may be larger than the
            // picture's width in bytes.
            for (int y = 0; y < p.h; ++y)
                std::memcpy(lr.bits + size_t(y) * lr.pitch, &p.argb[size_t(y) * p.w], size_t(p.w) * 4);
            (void)textures[i]->Unlock();
        }
    }
    ~UmbrRig() { display::SetOverride(nullptr); }

    void Frame(const Scene& scene)
    {
        graph->beginScene();
        Sprite* sprite = graph->getSprite();
        // Later quads cover earlier ones, so the order of the scene has to be kept: background
        // first, particles last.
        for (const Quad& q : scene.quads) {
            graph->setBlendMode(q.additive ? 1 : 0);
            (void)sprite->Draw(textures[q.picture], nullptr, q.scale, q.centre, q.angle, q.move, q.colour);
        }
        graph->endScene();
    }
};

// SDL's software renderer into a surface of the same size.
struct SdlRig {
    SDL_Surface* surface = nullptr;
    // Draws into surface, which therefore has to outlive it.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* textures[3] = {};

    explicit SdlRig(const Scene& scene)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        // SDL reads this hint when a texture is created, so it must be set before the loop below.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        for (int i = 0; i < 3; ++i) {
            const Picture& p = scene.pictures[i];
            textures[i] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
            SDL_UpdateTexture(textures[i], nullptr, p.argb.data(), p.w * 4);
        }
    }
    ~SdlRig()
    {
        // Textures go first, because destroying the renderer also frees the textures that belong
        // to it.
        for (SDL_Texture* t : textures)
            SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    void Frame(const Scene& scene)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Quad& q : scene.quads) {
            SDL_Texture* t = textures[q.picture];
            // Blend mode is a property of the texture in SDL, so it is set again for each quad.
            SDL_SetTextureBlendMode(t, q.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            // SDL_Color is ordered red, green, blue, alpha: 0x80FFC040 becomes 255, 192, 64, 128.
            const SDL_Color colour{uint8_t(q.colour >> 16), uint8_t(q.colour >> 8), uint8_t(q.colour),
                                   uint8_t(q.colour >> 24)};
            // Two triangles that share the diagonal from corner 1 to corner 2.
            const int indices[6] = {0, 1, 2, 1, 3, 2};
            const bool unscaled = q.scale.x == 1.f && q.scale.y == 1.f && q.angle == 0.f;
            // SDL_RenderCopy is given no vertex colours, so only quads in plain white can take
            // this way. The background and the unrotated images do.
            if (unscaled && q.colour == 0xFFFFFFFF) {
                // Aligned copies through SDL's own blitter.
                const SDL_Rect dst{int(q.x[0]), int(q.y[0]), int(q.x[1] - q.x[0]), int(q.y[2] - q.y[0])};
                SDL_RenderCopy(renderer, t, nullptr, &dst);
                continue;
            }
            if (q.angle == 0.f && q.x[1] - q.x[0] > Tile) {
                // SDL 2.26's software geometry crashes on very large triangles: tiles.
                for (float ty = q.y[0]; ty < q.y[2]; ty += Tile)
                    for (float tx = q.x[0]; tx < q.x[1]; tx += Tile) {
                        const float x1 = std::min(tx + Tile, q.x[1]), y1 = std::min(ty + Tile, q.y[2]);
                        const float w = q.x[1] - q.x[0], h = q.y[2] - q.y[0];
                        SDL_Vertex v[4];
                        for (int i = 0; i < 4; ++i) {
                            const float x = (i & 1) ? x1 : tx, y = (i & 2) ? y1 : ty;
                            v[i].position = {x, y};
                            v[i].color = colour;
                            v[i].tex_coord = {(x - q.x[0]) / w, (y - q.y[0]) / h};
                        }
                        SDL_RenderGeometry(renderer, t, v, 4, indices, 6);
                    }
                continue;
            }
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) {
                v[i].position = {q.x[i], q.y[i]};
                v[i].color = colour;
                v[i].tex_coord = {q.u[i], q.v[i]};
            }
            SDL_RenderGeometry(renderer, t, v, 4, indices, 6);
        }
        // SDL queues its draw commands. The flush carries them out, so the drawing falls inside
        // the measured frame and the surface holds the result.
        SDL_RenderFlush(renderer);
    }
};

void Umbr(benchmark::State& state, int parts)
{
    // Pictures, quads and textures are made before the loop, so only Frame is timed. One item is
    // one frame.
    const Scene scene = MakeScene(parts);
    UmbrRig rig(scene);
    for (auto _ : state) {
        // Present keeps the frame; reading the back buffer here would copy it back.
        rig.Frame(scene);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// A frame that is one opaque full-screen picture, no clear: beside Memcpy.
void UmbrOpaqueCopy(benchmark::State& state)
{
    const Scene scene = MakeScene(Background);
    UmbrRig rig(scene);
    rig.graph->setClearColor(0);
    for (auto _ : state) {
        rig.Frame(scene);
        benchmark::ClobberMemory();
    }
    // The bytes of one frame, 1024 * 768 * 4 = 3145728, the same amount that Memcpy counts, so the
    // two rates can be set side by side.
    state.SetBytesProcessed(int64_t(state.iterations()) * W * H * 4);
}

void Sdl(benchmark::State& state, int parts)
{
    const Scene scene = MakeScene(parts);
    SdlRig rig(scene);
    for (auto _ : state) {
        rig.Frame(scene);
        benchmark::DoNotOptimize(rig.surface->pixels);
    }
    state.SetItemsProcessed(state.iterations());
}

void Memcpy(benchmark::State& state)
{
    // Both buffers are written here, so their memory is already in use when the clock starts.
    std::vector<uint32_t> a(size_t(W) * H, 1), b(size_t(W) * H);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.size()) * 4);
}

} // namespace

BENCHMARK(Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(UmbrOpaqueCopy)->Unit(benchmark::kMicrosecond);
// The last argument is passed on as parts. Each Umbr line is followed by the Sdl line for the same
// parts, so neighbouring results are for the same quads.
BENCHMARK_CAPTURE(Umbr, background, Background)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sdl, background, Background)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Umbr, images, Images)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sdl, images, Images)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Umbr, rotated, Rotated)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sdl, rotated, Rotated)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Umbr, particles, Particles)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sdl, particles, Particles)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Umbr, scene, All)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sdl, scene, All)->Unit(benchmark::kMicrosecond);
