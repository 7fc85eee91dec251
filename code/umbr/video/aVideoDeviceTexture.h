#pragma once
#include "platform/gfx/Device.h"
#include "umbr/video/aVideoTexture.h"

// A video frame as a managed A8R8G8B8 texture of the drawing device, drawn with
// the device's sprite helper and current states. A frame drawn scaled (no
// turn, whole pixels of offset, normal or additive blend) is scaled once per
// new frame into a picture of its drawn size, which later draws copy: the
// pixels are the same as those of a scaled draw.
class aVideoDeviceTexture : public aVideoTexture {
public:
    aVideoDeviceTexture(plat::gfx::Device& device, uint32_t width, uint32_t height);

    void Upload(const uint32_t* pixels, uint32_t width, uint32_t height) override;
    void Draw(float x, float y, aColor color, const aRect* source, const aVec2* scale, float angle,
              const aVec2* centre) override;
    const plat::gfx::TexturePtr& GetTexture() const { return m_texture; }

private:
    // The picture drawn scaled and coloured, kept up to date; false when the
    // draw cannot use it.
    bool PrepareScaled(float x, float y, aColor color, const aVec2& scale);

    plat::gfx::Device& m_device;
    plat::gfx::TexturePtr m_texture;
    uint64_t m_uploads = 0;

    struct ScaledKey {
        uint64_t upload = 0;
        float sx = 0.f, sy = 0.f;
        uint32_t color = 0;
        plat::gfx::ColorOp op = plat::gfx::ColorOp::Modulate;
        plat::gfx::Filter filter = plat::gfx::Filter::Linear;
        bool operator==(const ScaledKey&) const = default;
    };
    plat::gfx::TexturePtr m_scaled;
    plat::gfx::TexturePtr m_white; // 1 x 1: where the scaled picture lies
    ScaledKey m_scaledKey;
    bool m_scaledValid = false;
};
