#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace GUI {

// A click mask read from a 1-bit Windows bitmap: the white pixels are inside,
// whichever order the colour table lists black and white in.
class Region {
public:
    Region() = default;
    virtual ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    // Reads the bitmap through the file layer. A file that is not a complete
    // 1-bit bitmap is logged and keeps the previous mask.
    bool LoadFromBitmap(const std::string& path);
    // False without a mask and outside it.
    bool IsPointInside(uint32_t x, uint32_t y) const;

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool HasMask() const { return m_mask != nullptr; }

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::unique_ptr<uint8_t[]> m_mask; // width x height bytes, top row first
};

} // namespace GUI
