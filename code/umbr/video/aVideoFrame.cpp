/*
 * Holds a picture in memory and passes it to a texture if a factory supplied one: CreateEmpty
 * makes both, and pixels written after Lock reach the texture on Unlock.
 */
#include "umbr/video/aVideoFrame.h"

namespace {
aVideoFrame::TextureFactory& textureFactory()
{
    static aVideoFrame::TextureFactory factory;
    return factory;
}
} // namespace

aVideoFrame::aVideoFrame()
{
    CreateEmpty(1, 1);
}

aVideoFrame::~aVideoFrame() = default;

// Pictures made earlier keep what they have, as the factory is asked only in CreateEmpty.
void aVideoFrame::SetTextureFactory(TextureFactory factory)
{
    textureFactory() = std::move(factory);
}

void aVideoFrame::CreateEmpty(uint32_t width, uint32_t height)
{
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * height, 0u);
    m_texture.reset();
    if (textureFactory())
        m_texture = textureFactory()(width, height);
}

void aVideoFrame::Unlock()
{
    if (m_texture)
        m_texture->Upload(m_pixels.data(), m_width, m_height);
}

void aVideoFrame::Draw(float x, float y, aColor color, const aRect* source, const aVec2* scale, float angle,
                       const aVec2* centre)
{
    if (m_texture)
        m_texture->Draw(x, y, color, source, scale, angle, centre);
}
