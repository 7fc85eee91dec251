/*
 * Holds every picture as ARGB texels, with a second buffer in the declared format when that format
 * is not 4 bytes wide. A writer locks an area, changes the format's bytes and unlocks; unlocking
 * brings the ARGB texels up to date and settles the opacity flag again. Fill and the copy and
 * decode paths write the ARGB texels themselves and end in the same opacity update. Render targets
 * have the ARGB buffer alone and refuse locks.
 */
#include "platform/gfx/Texture.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace plat::gfx {

TexturePtr Texture::Create(int width, int height, Format format, Pool pool, uint32_t usage)
{
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize || !format::IsSupported(format))
        return nullptr;
    if ((usage & UsageRenderTarget) && format::IsDxt(format))
        return nullptr;
    return TexturePtr(new Texture(width, height, format, pool, usage));
}

TexturePtr Texture::CreateForFill(int width, int height, Format format, Pool pool)
{
    // Only 4-byte formats qualify: their locked bytes are the ARGB buffer itself, whereas the
    // unfilled constructor path returns before a separate byte buffer would be made.
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize || !format::IsSupported(format) ||
        format::IsDxt(format) || format::BytesPerPixel(format) != 4)
        return nullptr;
    return TexturePtr(new Texture(width, height, format, pool, UsageNone, false));
}

namespace {

// Maps the whole pages of a new large buffer in one call instead of one fault
// per page as its texels are first written; a kernel without the call leaves
// them to the faults.
void MapPages(void* data, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    constexpr size_t Large = size_t(256) << 10;
    constexpr uintptr_t Page = 4096;
    if (bytes < Large)
        return;
    // The start rounds up and the end rounds down, so only pages wholly inside the buffer are
    // named: 300000 bytes at address 10000 give 12288 to 307200. The result is ignored because the
    // pages still arrive by faults if the call fails.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(data) + Page - 1) & ~(Page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(Page - 1);
    if (end > first)
        (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace

Texture::Texture(int width, int height, Format format, Pool pool, uint32_t usage, bool fill)
    : m_width(width), m_height(height), m_format(format), m_pool(pool), m_usage(usage)
{
    const size_t count = size_t(width) * size_t(height);
    m_argb.resize(count);
    // The allocator leaves resized texels unwritten, so this has to come before the first write to
    // save any faults.
    MapPages(m_argb.data(), count * sizeof(uint32_t));
    // The texels are indeterminate from here and the opacity flag stays false until a writing
    // unlock sets it.
    if (!fill)
        return;
    std::fill(m_argb.begin(), m_argb.end(), 0u);
    const size_t bpp = format::BytesPerPixel(format);
    if (!IsRenderTarget() && bpp != 4)
        m_bytes.assign(count * bpp, 0);
    // Formats without alpha start as opaque black in both buffers, since Fill also encodes the
    // separate bytes.
    if (AlphaOr())
        Fill(0xFF000000);
    UpdateOpaque();
}

Result Texture::Lock(LockedRect& out, const Rect* area, bool readOnly)
{
    // Cleared before the checks, so a refused lock leaves a null pointer and a zero pitch.
    out = {};
    if (m_locked || IsRenderTarget())
        return Result::InvalidCall;
    const Rect whole{0, 0, m_width, m_height};
    const Rect r = area ? *area : whole;
    if (r.Empty() || r.x < 0 || r.y < 0 || r.Right() > m_width || r.Bottom() > m_height)
        return Result::InvalidCall;
    const size_t bpp = format::BytesPerPixel(m_format);
    uint8_t* base = HasOwnBytes() ? m_bytes.data() : reinterpret_cast<uint8_t*>(m_argb.data());
    // The pitch spans a full texture row even for a smaller area. With 2-byte texels and a width
    // of 100 it is 200, and an area at (10, 3) starts at byte 3 * 200 + 10 * 2 = 620.
    out.pitch = int(size_t(m_width) * bpp);
    out.bits = base + size_t(r.y) * size_t(out.pitch) + size_t(r.x) * bpp;
    m_locked = true;
    m_lockReadOnly = readOnly;
    m_lockArea = r;
    return Result::Ok;
}

Result Texture::Unlock()
{
    if (!m_locked)
        return Result::InvalidCall;
    m_locked = false;
    // After a read-only lock nothing is converted, so bytes changed in a separate buffer would not
    // reach the sampler.
    if (!m_lockReadOnly) {
        Refresh(m_lockArea);
        UpdateOpaque();
    }
    return Result::Ok;
}

Result Texture::UnlockOpaque()
{
    // The promise of full alpha covers only what was written, so it settles the flag just for a
    // writable lock of the whole texture. Formats without alpha never need the scan, and the
    // remaining cases, including a missing lock, take the ordinary path.
    if (!m_locked || m_lockReadOnly || m_lockArea != Rect{0, 0, m_width, m_height} || !format::HasAlpha(m_format))
        return Unlock();
    m_locked = false;
    Refresh(m_lockArea);
    m_opaque = true;
    return Result::Ok;
}

Result Texture::LoadCompressed(const uint8_t* blocks, size_t size)
{
    if (!format::IsDxt(m_format) || m_locked)
        return Result::InvalidCall;
    if (!format::DecodeDxt(m_format, blocks, size, m_width, m_height, m_argb.data(), m_width))
        return Result::InvalidData;
    UpdateOpaque();
    return Result::Ok;
}

void Texture::Refresh(const Rect& area)
{
    // Here the locked bytes were the texels themselves; only the unused alpha byte needs setting,
    // as in 0x00123456 becoming 0xFF123456.
    if (!HasOwnBytes()) {
        if (const uint32_t alpha = AlphaOr()) {
            for (int y = area.y; y < area.Bottom(); ++y) {
                uint32_t* row = m_argb.data() + size_t(y) * size_t(m_width);
                for (int x = area.x; x < area.Right(); ++x)
                    row[x] |= alpha;
            }
        }
        return;
    }
    const size_t bpp = format::BytesPerPixel(m_format);
    for (int y = area.y; y < area.Bottom(); ++y) {
        const uint8_t* src = m_bytes.data() + (size_t(y) * size_t(m_width) + size_t(area.x)) * bpp;
        uint32_t* dst = m_argb.data() + size_t(y) * size_t(m_width);
        for (int x = area.x; x < area.Right(); ++x, src += bpp)
            dst[x] = format::Decode(m_format, src);
    }
}

void Texture::UpdateOpaque()
{
    if (AlphaOr()) {
        m_opaque = true;
        return;
    }
    if (IsRenderTarget()) {
        m_opaque = false;
        return;
    }
    // The texels anded in blocks of a fixed size (a loop the compiler
    // vectorises), stopping at the first block with a texel below full alpha.
    constexpr size_t Block = 2048;
    const uint32_t* texels = m_argb.data();
    const size_t count = m_argb.size();
    size_t at = 0;
    uint32_t all = 0xFFFFFFFFu;
    // The AND keeps 0xFF in its top byte only while every texel has it, so one comparison tests a
    // whole block. A count of 5000 takes two blocks and leaves 904 texels for the loop below,
    // which is skipped once a block has failed.
    for (; at + Block <= count && all >= 0xFF000000u; at += Block)
        for (size_t i = 0; i < Block; ++i)
            all &= texels[at + i];
    if (all >= 0xFF000000u)
        for (; at < count; ++at)
            all &= texels[at];
    m_opaque = all >= 0xFF000000u;
}

void Texture::Fill(uint32_t argb)
{
    // The colour is encoded once and decoded back through Refresh, so the sampler sees the
    // precision the format really holds.
    if (HasOwnBytes()) {
        const size_t bpp = format::BytesPerPixel(m_format);
        uint8_t texel[4];
        format::Encode(m_format, argb, texel);
        for (size_t i = 0; i < m_bytes.size(); i += bpp)
            std::memcpy(&m_bytes[i], texel, bpp);
        Refresh(Rect{0, 0, m_width, m_height});
    } else {
        // Render targets store the given alpha even when their format has none; readers such as
        // TexelAt or in AlphaOr at that point.
        std::fill(m_argb.begin(), m_argb.end(), argb | (IsRenderTarget() ? 0u : AlphaOr()));
    }
    UpdateOpaque();
}

Result Texture::CopyFrom(const Texture& source)
{
    if (&source == this)
        return Result::Ok;
    // A DXT texture can be the source, as its texels are kept decoded, but not the destination.
    if (source.m_width != m_width || source.m_height != m_height || m_locked || format::IsDxt(m_format))
        return Result::InvalidCall;
    if (HasOwnBytes()) {
        const size_t bpp = format::BytesPerPixel(m_format);
        // The source's alpha mask is needed because a render target without alpha may hold any
        // alpha byte in its pixels.
        for (size_t i = 0; i < m_argb.size(); ++i)
            format::Encode(m_format, source.m_argb[i] | source.AlphaOr(), &m_bytes[i * bpp]);
        Refresh(Rect{0, 0, m_width, m_height});
    } else {
        const uint32_t alpha = source.AlphaOr() | (IsRenderTarget() ? 0u : AlphaOr());
        if (alpha == 0) {
            std::memcpy(m_argb.data(), source.m_argb.data(), m_argb.size() * 4);
        } else {
            const uint32_t* src = source.m_argb.data();
            uint32_t* dst = m_argb.data();
            for (size_t i = 0, n = m_argb.size(); i < n; ++i)
                dst[i] = src[i] | alpha;
        }
    }
    UpdateOpaque();
    return Result::Ok;
}

uint32_t Texture::TexelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_argb[size_t(y) * size_t(m_width) + size_t(x)] | AlphaOr();
}

} // namespace plat::gfx
