#pragma once
#include "platform/gfx/Format.h"
#include "platform/gfx/Types.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace plat::gfx {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A locked area: its first byte and the bytes per row.
struct LockedRect {
    uint8_t* bits = nullptr;
    int pitch = 0;
};

// A picture in plain memory with a declared format. Lock hands out the bytes in
// that format; the sampler reads an ARGB copy that Unlock refreshes. DXTn
// textures keep their texels decoded (4 bytes each) while reporting the DXT code.
// Render targets keep 32-bit ARGB whatever their format says and cannot be
// locked; the rasteriser writes them directly.
// A texture is independent of any device: it may be made and filled on another
// thread while the device draws with other textures.
class Texture {
public:
    enum Usage : uint32_t { UsageNone = 0, UsageRenderTarget = 1 };
    static constexpr int MaxSize = 8192;

    // Null for a size outside 1..MaxSize or a format the device does not know.
    static TexturePtr Create(int width, int height, Format format, Pool pool, uint32_t usage = UsageNone);
    // A texture of a 4-byte format whose texels are left unwritten, for a loader
    // that fills every texel through one whole lock before anything reads it.
    static TexturePtr CreateForFill(int width, int height, Format format, Pool pool);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Format GetFormat() const { return m_format; }
    Pool GetPool() const { return m_pool; }
    bool IsRenderTarget() const { return m_usage & UsageRenderTarget; }

    // Locks an area (whole texture without one). The area must lie inside the
    // texture and no other lock may be open.
    Result Lock(LockedRect& out, const Rect* area, bool readOnly);
    Result Unlock();
    // Unlock for a writer that knows every texel it wrote has alpha 255: the
    // opacity scan is left out.
    Result UnlockOpaque();
    bool IsLocked() const { return m_locked; }

    // DXTn only: takes the compressed blocks of the whole picture.
    Result LoadCompressed(const uint8_t* blocks, size_t size);

    // The sampler's view: width x height ARGB texels, rows of Width() texels.
    const uint32_t* Texels() const { return m_argb.data(); }
    // Render targets: the pixels the rasteriser writes.
    uint32_t* TargetPixels() { return m_argb.data(); }
    // Ored into every sampled texel: 0xFF000000 for formats without alpha.
    uint32_t AlphaOr() const { return format::HasAlpha(m_format) ? 0u : 0xFF000000u; }
    // Every sampled texel has alpha 255 (never assumed for render targets with alpha).
    bool IsOpaque() const { return m_opaque; }

    // Sets every texel (render targets: the pixels; others: through the codec).
    void Fill(uint32_t argb);
    // Copies a texture of the same size, converting through ARGB.
    Result CopyFrom(const Texture& source);
    // One texel as the sampler sees it (0 outside).
    uint32_t TexelAt(int x, int y) const;

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

private:
    // Leaves the texels of a resize unwritten.
    template <class T>
    struct UninitAllocator : std::allocator<T> {
        using value_type = T;
        template <class U>
        struct rebind {
            using other = UninitAllocator<U>;
        };
        UninitAllocator() = default;
        template <class U>
        UninitAllocator(const UninitAllocator<U>&) noexcept
        {
        }
        template <class U>
        void construct(U* p) noexcept
        {
            ::new (static_cast<void*>(p)) U;
        }
        template <class U, class... Args>
        void construct(U* p, Args&&... args)
        {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };

    Texture(int width, int height, Format format, Pool pool, uint32_t usage, bool fill = true);
    // True when the format's bytes live apart from the ARGB view.
    bool HasOwnBytes() const { return !m_bytes.empty(); }
    void Refresh(const Rect& area);
    void UpdateOpaque();

    int m_width;
    int m_height;
    Format m_format;
    Pool m_pool;
    uint32_t m_usage;
    std::vector<uint32_t, UninitAllocator<uint32_t>> m_argb;
    std::vector<uint8_t> m_bytes; // 16- and 24-bit formats only
    bool m_opaque = false;
    bool m_locked = false;
    bool m_lockReadOnly = false;
    Rect m_lockArea;
};

} // namespace plat::gfx
