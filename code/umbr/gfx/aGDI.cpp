/*
 * Builds each shape as vertices in one shared batch and hands it to the graphics server's device.
 * A draw call first asks server() whether drawing is possible, then fills the batch through put,
 * which stamps the current colour, and flush sends it. The batch is overwritten by the next shape,
 * so nothing carries over between calls. Without a usable server the draw calls do nothing.
 */
#include "umbr/gfx/aGDI.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <cmath>

using plat::gfx::Primitive;

namespace {
constexpr float TwoPi = 6.283185307179586f;
}

aGDI::aGDI()
{
    if (!aApplication::Get())
        a_log("aGDI. Error, aApplication object not created!");
    else if (!aGraphServer::get())
        a_log("aGDI. Error, aGraphServer object not created!");
    else
        m_server = aGraphServer::get();
}

aGraphServer* aGDI::server() const
{
    // The comparison with the current instance comes before getDevice, so a server that has since
    // been destroyed is never dereferenced.
    return (m_server && m_server == aGraphServer::get() && m_server->getDevice()) ? m_server : nullptr;
}

void aGDI::put(uint32_t index, float x, float y)
{
    plat::gfx::Vertex& v = m_batch[index];
    v.x = x;
    v.y = y;
    v.z = 0.f;
    v.rhw = 1.f;
    v.diffuse = color;
}

void aGDI::flush(Primitive kind, uint32_t primitives)
{
    plat::gfx::Device* device = m_server->getDevice();
    // Unbinds the texture left by earlier drawing, so that the vertex colour alone decides the
    // result.
    device->SetTexture(nullptr);
    (void)device->DrawPrimitiveUP(kind, primitives, m_batch.data());
}

void aGDI::drawPoints(const aVec2* points, uint32_t count)
{
    if (!server() || !points)
        return;
    for (uint32_t done = 0; done < count;) {
        // 1000 points go out as chunks of 400, 400 and 200.
        const uint32_t chunk = std::min(count - done, BatchSize);
        for (uint32_t i = 0; i < chunk; ++i)
            put(i, points[done + i].x, points[done + i].y);
        flush(Primitive::PointList, chunk);
        done += chunk;
    }
}

void aGDI::drawRect(float x, float y, float w, float h, bool filled)
{
    if (!server())
        return;
    if (filled) {
        put(0, x, y);
        put(1, x + w, y);
        put(2, x, y + h);
        put(3, x + w, y + h);
        flush(Primitive::TriangleStrip, 2);
        return;
    }
    put(0, x, y);
    // The line runs through pixels, hence the - 1: x = 5 with w = 10 ends at pixel 14. The fifth
    // vertex repeats the first to close the outline.
    put(1, x + w - 1.f, y);
    put(2, x + w - 1.f, y + h - 1.f);
    put(3, x, y + h - 1.f);
    put(4, x, y);
    flush(Primitive::LineStrip, 4);
}

void aGDI::drawRect(const aRect& rect, bool filled)
{
    drawRect(float(rect.x), float(rect.y), float(rect.width), float(rect.height), filled);
}

void aGDI::drawQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, bool filled)
{
    if (!server())
        return;
    if (filled) {
        // A strip zigzags, so the last two corners swap places; in the order around the shape the
        // two triangles would overlap and leave a gap.
        put(0, x0, y0);
        put(1, x1, y1);
        put(2, x3, y3);
        put(3, x2, y2);
        flush(Primitive::TriangleStrip, 2);
        return;
    }
    put(0, x0, y0);
    put(1, x1, y1);
    put(2, x2, y2);
    put(3, x3, y3);
    put(4, x0, y0);
    flush(Primitive::LineStrip, 4);
}

void aGDI::drawEllipse(float cx, float cy, float rx, float ry, bool filled)
{
    const uint32_t n = m_segments;
    // Both forms write n + 1 vertices, so 50 segments use 51 of the batch.
    if (!server() || n < 3 || n + 1 > BatchSize)
        return;
    if (filled) {
        // Centre, n - 1 rim points, the first rim point again: a fan of n - 1.
        put(0, cx, cy);
        for (uint32_t i = 0; i < n - 1; ++i) {
            const float t = float(i) * TwoPi / float(n - 1);
            put(i + 1, cx + std::cos(t) * rx, cy + std::sin(t) * ry);
        }
        m_batch[n] = m_batch[1];
        flush(Primitive::TriangleFan, n - 1);
        return;
    }
    for (uint32_t i = 0; i < n; ++i) {
        const float t = float(i) * TwoPi / float(n);
        put(i, cx + std::cos(t) * rx, cy + std::sin(t) * ry);
    }
    m_batch[n] = m_batch[0];
    flush(Primitive::LineStrip, n);
}

void aGDI::drawRing(float cx1, float cy1, float rx1, float ry1, float cx2, float cy2, float rx2, float ry2)
{
    const uint32_t n = m_segments;
    if (!server() || n < 2 || 2 * n + 2 > BatchSize)
        return;
    for (uint32_t i = 0; i < n; ++i) {
        const float t = float(i) * TwoPi / float(n);
        const float c = std::cos(t), s = std::sin(t);
        // Each angle gives one vertex on the second ellipse and one on the first. Repeating the
        // first pair closes the band: 50 segments make 102 vertices and 100 triangles.
        put(2 * i, cx2 + c * rx2, cy2 + s * ry2);
        put(2 * i + 1, cx1 + c * rx1, cy1 + s * ry1);
    }
    m_batch[2 * n] = m_batch[0];
    m_batch[2 * n + 1] = m_batch[1];
    flush(Primitive::TriangleStrip, 2 * n);
}
