#pragma once
#include <cstdint>
#include <vector>

// The carved chest's route map: one code per grid cell, row-major.
// 0 blocked ("#"), 1 vertical groove ("|"), 2 horizontal groove ("-"), 4 crossing ("+").
class CChestMap {
public:
    static constexpr uint8_t Blocked = 0;
    static constexpr uint8_t Vertical = 1;
    static constexpr uint8_t Horizontal = 2;
    static constexpr uint8_t Crossing = 4;

    // The size stored and every cell blocked.
    void Init(int32_t width, int32_t height);
    // A write outside the map is refused with a log line.
    void SetCell(int32_t column, int32_t row, uint8_t code);
    // 0 outside the map.
    uint8_t GetCell(int32_t column, int32_t row) const;

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }

private:
    // The index as the unsigned value the bounds test compares.
    uint64_t Index(int32_t column, int32_t row) const;

    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint8_t> m_codes;
};
