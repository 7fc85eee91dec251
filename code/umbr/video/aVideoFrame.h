#pragma once
#include "umbr/video/aVideoTexture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The picture of a video: 32-bit pixels 0xAARRGGBB in memory (bytes B, G, R, A)
// and the texture that shows them. Unlock hands the pixels to the texture.
class aVideoFrame {
public:
    aVideoFrame(); // 1 x 1
    ~aVideoFrame();

    // Re-creates the picture at a new size, all pixels 0.
    void CreateEmpty(uint32_t width, uint32_t height);
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    uint32_t* Lock() { return m_pixels.data(); }
    void Unlock();
    const uint32_t* GetPixels() const { return m_pixels.data(); }
    void Draw(float x, float y, aColor color, const aRect* source, const aVec2* scale, float angle,
              const aVec2* centre);

    // Makes the texture of a frame of the given size; without a factory frames
    // stay in memory and draw nothing.
    using TextureFactory = std::function<std::unique_ptr<aVideoTexture>(uint32_t width, uint32_t height)>;
    static void SetTextureFactory(TextureFactory factory);

private:
    uint32_t m_width = 1;
    uint32_t m_height = 1;
    std::vector<uint32_t> m_pixels;
    std::unique_ptr<aVideoTexture> m_texture;
};
