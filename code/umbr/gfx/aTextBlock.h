#pragma once
#include "umbr/gfx/aTextStyle.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <string>
#include <vector>

class aFont;

// Wide text laid out in a box and drawn with a bitmap font: line ends, word
// wrap at blanks, justification, alignment, borders, clipping, whole pixels and
// rotation of the whole block about one centre. Attributes come from the
// block's own style and its parent chain.
//
// setText, setSize and setBorders only mark the block; setParent lays it out
// again when something that matters changed; draw draws the last layout.
class aTextBlock {
public:
    struct Line {
        uint32_t start = 0;  // first character
        uint32_t count = 0;  // characters, line ends excluded
        float width = 0.f;   // scaled pixels
        float extra = 0.f;   // extra width of each blank when justified

        bool operator==(const Line&) const = default;
    };

    // A side of 0 follows the text.
    aTextBlock(const std::u16string& text, uint16_t width, uint16_t height);

    void setText(const std::u16string& text);
    void setSize(uint16_t width, uint16_t height);
    void setBorders(uint16_t horizontal, uint16_t vertical);
    // Sets the parent style (not owned; may be null) and lays out when needed.
    void setParent(aTextStyle* parent);
    // False when a fixed side is smaller than the text plus twice its border.
    bool isFit() const;
    void draw(const aVec2& position, const aVec2* scale = nullptr, float angle = 0.f,
              const aVec2* center = nullptr) const;

    // "left" 0, "right" 1, "center" 2, "width" 3 (any case); else 0.
    static uint32_t parseHorzFormat(const std::string& name);
    // "top" 0, "bottom" 1, "center" 2 (any case); else 0.
    static uint32_t parseVertFormat(const std::string& name);

    aTextStyle& getStyle() { return style; }
    const aTextStyle& getStyle() const { return style; }
    const std::vector<Line>& getLines() const { return lines; }
    const std::u16string& getText() const { return text; }
    float getTextWidth() const { return textWidth; }
    float getTextHeight() const { return textHeight; }
    float getBoxWidth() const { return boxWidth; }
    float getBoxHeight() const { return boxHeight; }
    bool isDirty() const { return dirty; }

private:
    void layout();

    std::u16string text;
    float textWidth = 0.f;
    float textHeight = 0.f;
    float boxWidth = 0.f;
    float boxHeight = 0.f;
    bool autoWidth = false;
    bool autoHeight = false;
    uint16_t hBorder = 0;
    uint16_t vBorder = 0;
    aTextStyle style;
    std::vector<Line> lines;
    // What the last layout used.
    aFont* font = nullptr;
    float size = 1.f;
    float lineSpacing = 0.f;
    float charSpacing = 0.f;
    bool wordWrap = false;
    bool dirty = false;
};
