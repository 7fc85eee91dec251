#pragma once
#include "umbr/video/aVideoMask.h"

class aImage;

// The alpha channel of a loaded picture as the transparency of a video.
class CImageVideoMask : public aVideoMask {
public:
    explicit CImageVideoMask(const aImage& image) : m_image(image) {}

    uint32_t GetWidth() const override;
    uint32_t GetHeight() const override;
    bool ReadAlpha(std::vector<uint8_t>& alpha) const override;

private:
    const aImage& m_image;
};
