#pragma once
#include "platform/gfx/Types.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <array>
#include <cstdint>

class aGraphServer;

// Untextured 2D primitives in one colour: points, rectangles, quadrilaterals,
// ellipses and rings, in game-screen pixels. Every shape is written into one
// batch of 400 vertices and drawn with one call (points in chunks of 400), into
// whatever target and blend mode are current, between the graphics server's
// beginScene and endScene.
class aGDI {
public:
    static constexpr uint32_t BatchSize = 400;

    aGDI();

    void drawPoints(const aVec2* points, uint32_t count);
    // Filled: the whole w x h area. Outline: a closed line through the corner
    // pixels (x, y) and (x + w - 1, y + h - 1).
    void drawRect(float x, float y, float width, float height, bool filled);
    void drawRect(const aRect& rect, bool filled);
    // Corners in order around the shape.
    void drawQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, bool filled);
    void drawEllipse(float cx, float cy, float rx, float ry, bool filled);
    // The band between two ellipses.
    void drawRing(float cx1, float cy1, float rx1, float ry1, float cx2, float cy2, float rx2, float ry2);

    uint16_t getSegments() const { return m_segments; }

    // Every vertex a draw call writes takes this colour (ARGB).
    uint32_t color = 0xFFFFFFFF;

private:
    // The server to draw with: the one this was made with, while it lives.
    aGraphServer* server() const;
    void put(uint32_t index, float x, float y);
    void flush(plat::gfx::Primitive kind, uint32_t primitives);

    aGraphServer* m_server = nullptr;
    std::array<plat::gfx::Vertex, BatchSize> m_batch{};
    uint16_t m_segments = 50;
};
