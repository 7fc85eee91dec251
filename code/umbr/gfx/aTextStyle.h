#pragma once
#include <cstdint>
#include <string>

class aFont;

// Text attributes in a chain: each attribute comes from the nearest style of
// the chain that sets it (the root's own value when none does). Setting an
// attribute sets its bit in the mask.
class aTextStyle {
public:
    // Mask bits.
    static constexpr uint32_t BitFont = 0x1;
    static constexpr uint32_t BitSize = 0x2;
    static constexpr uint32_t BitHorzFormat = 0x4;
    static constexpr uint32_t BitVertFormat = 0x8;
    static constexpr uint32_t BitLineSpacing = 0x10;
    static constexpr uint32_t BitCharSpacing = 0x20;
    static constexpr uint32_t BitColor = 0x40;
    static constexpr uint32_t BitForceIntXY = 0x80;
    static constexpr uint32_t BitWordWrap = 0x100;

    // Horizontal formats.
    static constexpr uint32_t HorzLeft = 0;
    static constexpr uint32_t HorzRight = 1;
    static constexpr uint32_t HorzCenter = 2;
    static constexpr uint32_t HorzWidth = 3; // justified
    // Vertical formats.
    static constexpr uint32_t VertTop = 0;
    static constexpr uint32_t VertBottom = 1;
    static constexpr uint32_t VertCenter = 2;

    void setFont(aFont* value);
    void setSize(float value);
    void setHorzFormat(uint32_t value);
    void setVertFormat(uint32_t value);
    void setLineSpacing(float value);
    void setCharSpacing(float value);
    void setColor(uint32_t value);
    void setForceIntXY(bool value);
    void setWordWrap(bool value);

    // Read through the chain, starting here.
    aFont* getFont() const;
    float getSize() const;
    uint32_t getHorzFormat() const;
    uint32_t getVertFormat() const;
    float getLineSpacing() const;
    float getCharSpacing() const;
    uint32_t getColor() const;
    bool getForceIntXY() const;
    bool getWordWrap() const;

    // The style that answers for a bit: the first of the chain with the bit
    // set, else the root.
    const aTextStyle* resolve(uint32_t bit) const;

    std::string name;
    uint32_t mask = 0;
    aTextStyle* parent = nullptr; // not owned
    aFont* font = nullptr;        // not owned
    float size = 1.f;
    uint32_t horzFormat = HorzLeft;
    uint32_t vertFormat = VertTop;
    float lineSpacing = 0.f;
    float charSpacing = 0.f;
    uint32_t colour = 0xFFFFFFFF;
    bool forceIntXY = false;
    bool wordWrap = false;
};
