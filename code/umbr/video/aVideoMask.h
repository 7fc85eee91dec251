#pragma once
#include <cstdint>
#include <vector>

// A picture whose alpha channel masks a video (for example a menu frame with
// rounded corners).
class aVideoMask {
public:
    virtual ~aVideoMask() = default;
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    // Alpha bytes, rows of GetWidth() bytes; false when they cannot be read.
    virtual bool ReadAlpha(std::vector<uint8_t>& alpha) const = 0;
};
