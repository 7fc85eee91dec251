/*
 * Reports a picture's size and copies its alpha out as one byte per pixel, row by row from y 0.
 */
#include "game/dialogs/CImageVideoMask.h"

#include "umbr/gfx/aImage.h"

uint32_t CImageVideoMask::GetWidth() const { return uint32_t(m_image.getWidth()); }

uint32_t CImageVideoMask::GetHeight() const { return uint32_t(m_image.getHeight()); }

bool CImageVideoMask::ReadAlpha(std::vector<uint8_t>& alpha) const
{
    const int width = m_image.getWidth();
    const int height = m_image.getHeight();
    // A failed read leaves the caller's vector untouched.
    if (!m_image.isLoaded() || width <= 0 || height <= 0)
        return false;
    alpha.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        // Alpha is the top byte: 0x80FFFFFF gives 0x80.
        for (int x = 0; x < width; ++x)
            alpha[size_t(y) * size_t(width) + size_t(x)] = uint8_t(m_image.getPixel(x, y) >> 24);
    }
    return true;
}
