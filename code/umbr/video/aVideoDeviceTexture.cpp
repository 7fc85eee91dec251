#include "umbr/video/aVideoDeviceTexture.h"

#include "platform/gfx/Sprite.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <cstring>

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
    const uint32_t w = std::min(width, uint32_t(m_texture->Width()));
    const uint32_t h = std::min(height, uint32_t(m_texture->Height()));
    for (uint32_t y = 0; y < h; ++y)
        std::memcpy(locked.bits + ptrdiff_t(y) * locked.pitch, pixels + size_t(y) * width, size_t(w) * 4);
    (void)m_texture->Unlock();
}

void aVideoDeviceTexture::Draw(float x, float y, aColor color, const aRect* source, const aVec2* scale, float angle,
                               const aVec2* centre)
{
    if (!m_texture)
        return;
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
