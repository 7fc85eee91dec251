#pragma once
#include "platform/gfx/Rasterizer.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/Types.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct SDL_Window;

namespace plat::gfx {

class Presenter;

// How frames are shown. Without a window the device is headless: frames stay in
// memory and tests read them back.
struct PresentParams {
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    Format backBufferFormat = Format::X8R8G8B8;
    bool windowed = true;
    bool vsync = false;
    SDL_Window* window = nullptr;
    // Windowed: where the window's client area goes and its size (the picture
    // is stretched into it). Full screen: the window covers the desktop and the
    // back buffer is shown letterboxed with a uniform scale.
    Rect windowRect;
    bool topMost = false;
};

// Calls that reached the device, for tests that check state caching.
struct DeviceStats {
    uint64_t colorOpCalls = 0;
    uint64_t blendCalls = 0;
    uint64_t filterCalls = 0;
    uint64_t viewportCalls = 0;
    uint64_t textureCalls = 0;
    uint64_t drawCalls = 0;
    uint64_t clears = 0;
    uint64_t presents = 0;
    uint64_t resets = 0;
    uint64_t restores = 0; // back-buffer contents copied back after a Present
    RasterCounters raster;
};

// The drawing device: our own software rasteriser behind the small set of
// calls the engine makes of a 3D device. Deterministic: the same calls give the
// same pixels on every machine.
// - Scenes: BeginScene/EndScene pair; Present shows the back buffer and keeps
//   it as the front buffer. The back buffer keeps its contents: the buffers are
//   swapped and the picture is copied back only when something reads or draws
//   into the back buffer before clearing it whole or covering it with an
//   opaque copy.
// - Viewport: a clip rectangle in target pixels (no offset); SetRenderTarget
//   resets it to the whole target; Clear fills the viewport.
// - States (colour operation, blend, filter, texture) stay across Reset.
// - Lost devices happen only around window-mode changes (a minimised full
//   screen) or when a test injects them; Reset brings the device back, clears
//   default-pool textures to transparent black and keeps the others.
class Device {
public:
    static std::unique_ptr<Device> Create(const PresentParams& params, Result* error = nullptr);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Ok, DeviceLost (cannot be reset yet), DeviceNotReset (Reset now) or an injected error.
    Result TestCooperativeLevel();
    Result Reset(const PresentParams& params);
    const PresentParams& GetPresentParams() const { return m_params; }

    Result BeginScene();
    Result EndScene();
    bool InScene() const { return m_inScene; }
    Result Present();
    Result Clear(uint32_t argb);

    Result SetViewport(const Rect& viewport);
    const Rect& GetViewport() const { return m_viewport; }
    // Null selects the back buffer. The target must be a render-target texture.
    Result SetRenderTarget(const TexturePtr& target);
    const TexturePtr& GetRenderTarget();
    const TexturePtr& BackBuffer();
    // The back buffer's size, without bringing its contents back.
    Rect BackBufferRect() const { return Rect{0, 0, m_backBuffer->Width(), m_backBuffer->Height()}; }

    void SetTexture(const TexturePtr& texture);
    const TexturePtr& GetTexture() const { return m_texture; }
    Result SetColorOp(ColorOp op);
    ColorOp GetColorOp() const { return m_op; }
    Result SetBlend(Blend blend);
    Blend GetBlend() const { return m_blend; }
    Result SetFilter(Filter filter);
    Filter GetFilter() const { return m_filter; }

    // Vertices in target pixels; `count` primitives of the kind.
    Result DrawPrimitiveUP(Primitive kind, uint32_t count, const Vertex* vertices);
    Result DrawIndexedPrimitiveUP(Primitive kind, uint32_t count, const uint16_t* indices, const Vertex* vertices,
                                  uint32_t vertexCount);

    // Textures need no device; these are here for symmetry and are thread-safe.
    // Default-pool textures are registered so that Reset can drop their contents.
    TexturePtr CreateTexture(int width, int height, Format format, Pool pool);
    TexturePtr CreateRenderTarget(int width, int height, Format format);
    Result UpdateTexture(const Texture& source, Texture& destination);

    // The last presented frame scaled (bilinear) to width x height, as the
    // window showed it; a copy in A8R8G8B8. Null before the first Present.
    TexturePtr GetFrontBuffer(int width, int height);

    // Window pixels to the picture's own pixels and back (full screen shows the
    // back buffer letterboxed in a desktop-size window; windowed this is 1:1).
    void WindowToClient(int wx, int wy, int& cx, int& cy) const;
    void ClientToWindow(int cx, int cy, int& wx, int& wy) const;

    // Test hooks: a state TestCooperativeLevel reports until Reset (Ok clears it),
    // and switching the axis-aligned fast paths off to compare with the general path.
    void InjectState(Result state);
    void SetFastPaths(bool on) { m_fastPaths = on; }
    const DeviceStats& Stats() const { return m_stats; }
    void ResetStats() { m_stats = {}; }

private:
    explicit Device(const PresentParams& params);
    Result ApplyParams(const PresentParams& params);
    RasterState MakeState() const;
    // Brings the back buffer's contents back after a Present swapped it out,
    // or does a whole-buffer clear that was put off.
    void RestoreBackBuffer();
    void Draw(Primitive kind, uint32_t count, const Vertex* vertices, const uint16_t* indices,
              uint32_t vertexCount);

    PresentParams m_params;
    std::unique_ptr<Presenter> m_presenter;
    TexturePtr m_backBuffer;
    TexturePtr m_frontBuffer;
    TexturePtr m_target;
    TexturePtr m_texture;
    Rect m_viewport;
    ColorOp m_op = ColorOp::Modulate;
    Blend m_blend = Blend::Normal;
    Filter m_filter = Filter::Linear;
    bool m_inScene = false;
    bool m_backStale = false;
    // A clear of the whole back buffer not done yet: a first draw that covers
    // it opaquely makes it unneeded.
    std::optional<uint32_t> m_pendingClear;
    bool m_fastPaths = true;
    Result m_injected = Result::Ok;
    bool m_lostByWindow = false;
    DeviceStats m_stats;

    std::mutex m_registryMutex;
    std::vector<std::weak_ptr<Texture>> m_defaultPool;
};

} // namespace plat::gfx
