/*
 * Copies finished video frames into a device texture and draws them as sprites. Upload fills the
 * texture and raises a counter; Draw first asks PrepareScaled, which compares that counter and the
 * draw settings with the key of its offscreen picture and redraws the picture only when they
 * differ. Draws that cannot use the picture go to the sprite directly with the caller's settings.
 * If the texture could not be created, Upload and Draw do nothing.
 */
#include "umbr/video/aVideoDeviceTexture.h"

#include "platform/gfx/Sprite.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Whether a corner at `extent` moved by `offset` lands exactly `offset` away:
// then the shifted draw covers and samples the same pixels.
bool ShiftsExactly(float extent, float offset)
{
    constexpr float Limit = 1 << 20;
    if (std::floor(offset) != offset || std::fabs(offset) > Limit || !std::isfinite(extent))
        return false;
    // The float sum rounds when the offset pushes low bits out, and the edge would then lie
    // elsewhere. For example 640.5 + 100 is exactly 740.5 and passes, while 0.1 + 1000 needs
    // rounding and fails.
    const float moved = extent + offset;
    return double(moved) == double(extent) + double(offset);
}
} // namespace

aVideoDeviceTexture::aVideoDeviceTexture(plat::gfx::Device& device, uint32_t width, uint32_t height)
    : m_device(device)
{
    m_texture = plat::gfx::Texture::Create(int(width), int(height), plat::gfx::Format::A8R8G8B8,
                                           plat::gfx::Pool::Managed);
    if (!m_texture)
        a_log("aTheoraVideo: cannot create a %ux%u texture", width, height);
}

void aVideoDeviceTexture::Upload(const uint32_t* pixels, uint32_t width, uint32_t height)
{
    if (!m_texture)
        return;
    plat::gfx::LockedRect locked;
    if (m_texture->Lock(locked, nullptr, false) != plat::gfx::Result::Ok)
        return;
    // A picture larger than the texture is cut at the right and bottom. Each row is copied by
    // itself because the locked rows are pitch bytes apart, while the source rows are width pixels
    // apart.
    const uint32_t w = std::min(width, uint32_t(m_texture->Width()));
    const uint32_t h = std::min(height, uint32_t(m_texture->Height()));
    for (uint32_t y = 0; y < h; ++y)
        std::memcpy(locked.bits + ptrdiff_t(y) * locked.pitch, pixels + size_t(y) * width, size_t(w) * 4);
    (void)m_texture->Unlock();
    // Counted only after a successful lock, so the key in PrepareScaled changes when the texture
    // may hold new pixels.
    ++m_uploads;
}

bool aVideoDeviceTexture::PrepareScaled(float x, float y, aColor color, const aVec2& scale)
{
    namespace gfx = plat::gfx;
    const gfx::Blend blend = m_device.GetBlend();
    if (blend != gfx::Blend::Normal && blend != gfx::Blend::Additive)
        return false; // transparent black must leave the target as it was
    // Written as negated tests so that NaN fails too; at scale 1 by 1 the offscreen picture would
    // save no scaling.
    if (!(scale.x > 0.f) || !(scale.y > 0.f) || (scale.x == 1.f && scale.y == 1.f))
        return false;
    const float w = scale.x * float(m_texture->Width()), h = scale.y * float(m_texture->Height());
    if (!ShiftsExactly(w, x) || !ShiftsExactly(h, y) || !ShiftsExactly(0.f, x) || !ShiftsExactly(0.f, y))
        return false;
    // The extra pixel leaves a transparent column and row past the picture: a width of 640.5 gives
    // 641 + 1 = 642.
    const int cw = int(std::ceil(w)) + 1, ch = int(std::ceil(h)) + 1;
    if (cw > gfx::Texture::MaxSize || ch > gfx::Texture::MaxSize)
        return false;
    // Position and blend are not part of the key: a whole-pixel shift gives the same pixels, and
    // the stored picture is not yet blended with the target.
    const ScaledKey key{m_uploads, scale.x, scale.y, color.value, m_device.GetColorOp(), m_device.GetFilter()};
    if (m_scaledValid && key == m_scaledKey && m_scaled && m_scaled->Width() == cw && m_scaled->Height() == ch)
        return true;
    if (!m_scaled || m_scaled->Width() != cw || m_scaled->Height() != ch)
        m_scaled = gfx::Texture::Create(cw, ch, gfx::Format::A8R8G8B8, gfx::Pool::Default,
                                        gfx::Texture::UsageRenderTarget);
    if (!m_white) {
        m_white = gfx::Texture::Create(1, 1, gfx::Format::A8R8G8B8, gfx::Pool::Managed);
        if (m_white)
            m_white->Fill(0xFFFFFFFF);
    }
    if (!m_scaled || !m_white)
        return false;

    // Where the picture lies becomes opaque white, the rest transparent black;
    // multiplying the white by the scaled frame stores its colour and alpha as
    // they are, ready to be blended later.
    const gfx::TexturePtr target = m_device.GetRenderTarget();
    const gfx::Rect viewport = m_device.GetViewport();
    const gfx::ColorOp op = m_device.GetColorOp();
    (void)m_device.SetRenderTarget(m_scaled);
    (void)m_device.Clear(0);
    gfx::Sprite sprite(m_device);
    bool ok = sprite.Begin() == gfx::Result::Ok;
    if (ok) {
        (void)m_device.SetColorOp(gfx::ColorOp::Modulate);
        (void)m_device.SetBlend(gfx::Blend::Normal);
        ok = sprite.Draw(m_white, nullptr, {w, h}, {}, 0.f, {}, 0xFFFFFFFF) == gfx::Result::Ok;
        (void)m_device.SetColorOp(op);
        (void)m_device.SetBlend(gfx::Blend::Multiply);
        // The colour and the caller's colour operation are applied here, which is why Draw copies
        // the result with plain Modulate and white.
        ok = ok && sprite.Draw(m_texture, nullptr, {scale.x, scale.y}, {}, 0.f, {}, color.value) == gfx::Result::Ok;
        (void)sprite.End();
    }
    (void)m_device.SetBlend(blend);
    (void)m_device.SetRenderTarget(target);
    (void)m_device.SetViewport(viewport);
    m_scaledKey = key;
    // After a failed draw the picture stays invalid, so the next call builds it again instead of
    // showing a partial one.
    m_scaledValid = ok;
    return ok;
}

void aVideoDeviceTexture::Draw(float x, float y, aColor color, const aRect* source, const aVec2* scale, float angle,
                               const aVec2* centre)
{
    if (!m_texture)
        return;
    if (!source && scale && angle == 0.f && PrepareScaled(x, y, color, *scale)) {
        namespace gfx = plat::gfx;
        const gfx::ColorOp op = m_device.GetColorOp();
        gfx::Sprite sprite(m_device);
        if (sprite.Begin() != gfx::Result::Ok)
            return;
        (void)m_device.SetColorOp(gfx::ColorOp::Modulate);
        (void)sprite.Draw(m_scaled, nullptr, {1.f, 1.f}, {}, 0.f, {x, y}, 0xFFFFFFFF);
        (void)sprite.End();
        (void)m_device.SetColorOp(op);
        m_device.SetTexture(m_texture);
        return;
    }
    plat::gfx::Rect area;
    if (source)
        area = {source->x, source->y, int(source->width), int(source->height)};
    plat::gfx::Sprite sprite(m_device);
    if (sprite.Begin() != plat::gfx::Result::Ok)
        return;
    (void)sprite.Draw(m_texture, source ? &area : nullptr, scale ? plat::gfx::Vec2{scale->x, scale->y} : plat::gfx::Vec2{1.f, 1.f},
                centre ? plat::gfx::Vec2{centre->x, centre->y} : plat::gfx::Vec2{}, angle, {x, y}, color.value);
    (void)sprite.End();
}
