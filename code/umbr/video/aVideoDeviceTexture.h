#pragma once
#include "platform/gfx/Device.h"
#include "umbr/video/aVideoTexture.h"

// A video frame as a managed A8R8G8B8 texture of the drawing device, drawn with
// the device's sprite helper and current states.
class aVideoDeviceTexture : public aVideoTexture {
public:
    aVideoDeviceTexture(plat::gfx::Device& device, uint32_t width, uint32_t height);

    void Upload(const uint32_t* pixels, uint32_t width, uint32_t height) override;
    void Draw(float x, float y, aColor color, const aRect* source, const aVec2* scale, float angle,
              const aVec2* centre) override;
    const plat::gfx::TexturePtr& GetTexture() const { return m_texture; }

private:
    plat::gfx::Device& m_device;
    plat::gfx::TexturePtr m_texture;
};
