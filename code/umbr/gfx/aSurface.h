#pragma once
#include "platform/gfx/Texture.h"
#include "umbr/gfx/aDeviceObject.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <string>

// An off-screen picture to draw into with the ordinary drawing calls, then draw
// like an image or save to a file. It lives in a render-target texture whose
// sides are powers of two; with keepCopy a system-memory copy, refreshed at
// every EndScene, brings the picture back after a device reset. Surfaces are
// in the graphics server's list of device objects for their whole life.
class aSurface : public aDeviceObject {
public:
    aSurface(int width, int height);
    aSurface(int width, int height, bool keepCopy);
    ~aSurface() override;
    aSurface(const aSurface&) = delete;
    aSurface& operator=(const aSurface&) = delete;

    // Makes the textures for a picture of that size (any old ones go).
    bool Create(int width, int height);

    // Makes the surface the render target (with withScene also beginning the
    // device scene and the sprite batch); drawing is in the surface's own pixels
    // until EndScene. The two must pair.
    bool BeginScene(bool withScene, bool clear, uint32_t clearColor);
    void EndScene();

    // Draws the used part (or `source` of it) like an image.
    void Draw(const aVec2& position, const aRect* source = nullptr, uint32_t color = 0xFFFFFFFF,
              const aVec2* scale = nullptr, float rotation = 0.f, const aVec2* center = nullptr);

    // Saves an area (the used part without one) as a Windows bitmap, or as DDS
    // when `dds`; the path is a virtual name. The file is written atomically.
    bool SaveToImage(const std::string& path, bool dds, const aRect* rect = nullptr);

    void OnDeviceLost(bool releaseCopy) override;
    bool OnDeviceReset() override;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetTextureWidth() const { return m_descWidth; }
    int GetTextureHeight() const { return m_descHeight; }
    plat::gfx::Format GetFormat() const { return m_descFormat; }
    bool KeepsCopy() const { return m_keepCopy; }
    const plat::gfx::TexturePtr& GetTexture() const { return m_render; }
    const plat::gfx::TexturePtr& GetCopy() const { return m_copy; }

private:
    plat::gfx::TexturePtr m_render;
    plat::gfx::TexturePtr m_copy;
    plat::gfx::TexturePtr m_savedTarget;
    // The level-0 description: format and the power-of-two size.
    plat::gfx::Format m_descFormat = plat::gfx::Format::Unknown;
    int m_descWidth = 0;
    int m_descHeight = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_keepCopy = false;
    bool m_withScene = false;
    aRect m_savedViewport;
};
