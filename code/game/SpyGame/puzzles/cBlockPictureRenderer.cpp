/*
 * Reveals or rubs away a mask-coloured canvas with a brush and measures how much has changed. Init
 * and SetPageRect must both come before ResetCanvas, which fills the canvas colours and m_total.
 * Paint then turns mouse movement into room points and calls PaintAt along the way; PaintAt
 * changes alpha pixel by pixel and adds to m_painted, which GetPaintedPart divides by m_total.
 * Render draws the result, and Serialize stores the canvas alpha without its colours.
 */
#include "game/SpyGame/puzzles/cBlockPictureRenderer.h"

#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/util/aRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace chp {

namespace {

constexpr int32_t Released = 1;
constexpr int32_t Pressed = 2;
constexpr int32_t Held = 3;
// A transparent brush pixel in the mask's top-left corner zone still paints.
constexpr float CornerStrength = 16.f;

uint32_t Alpha(uint32_t color) { return color >> 24; }
uint32_t WithAlpha(uint32_t color, uint32_t alpha) { return (alpha << 24) | (color & 0x00FFFFFF); }

// Locks an image for the lifetime of the guard.
class Lock {
public:
    // The image may be null or not loaded; the guard then tests false, and callers must check it
    // before using At.
    Lock(aImage* image, bool readOnly, const aRect* area = nullptr) : m_image(image)
    {
        m_locked = image && image->isLoaded() && image->lock(m_info, area, readOnly);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock()
    {
        if (m_locked)
            m_image->unlock();
    }
    explicit operator bool() const { return m_locked; }
    int Width() const { return m_info.rect.width; }
    int Height() const { return m_info.rect.height; }
    // Coordinates are not checked and, when an area was locked, count from that area's corner. The
    // pitch is in pixels, because it indexes 32-bit data.
    uint32_t& At(int x, int y) { return m_info.data[size_t(x) + size_t(y) * m_info.pitch]; }

private:
    aImage* m_image;
    aImage::LockInfo m_info;
    bool m_locked = false;
};

} // namespace

cBlockPictureRenderer::cBlockPictureRenderer(const aVec2* roomPos, const aVec2* roomScale)
    : m_roomPos(roomPos), m_roomScale(roomScale)
{
}

cBlockPictureRenderer::~cBlockPictureRenderer() = default;

void cBlockPictureRenderer::Init(aImage* mask, aImage* brush, const aVec2& maskPos, uint8_t fillAlpha,
                                 uint8_t resetAlpha, int maxAlpha, float paintSpeed)
{
    m_mask = mask;
    m_brush = brush;
    m_maskX = int16_t(maskPos.x);
    m_maskY = int16_t(maskPos.y);
    m_brushWidth = brush ? uint16_t(brush->getWidth()) : 0;
    m_brushHeight = brush ? uint16_t(brush->getHeight()) : 0;
    // One sixth of the brush: a brush 60 pixels wide may shift by up to 10 either way. Paint also
    // takes its step length from this.
    m_jitterX = float(m_brushWidth) / 6.f;
    m_jitterY = float(m_brushHeight) / 6.f;
    m_fillAlpha = fillAlpha;
    m_resetAlpha = resetAlpha;
    m_maxAlpha = uint8_t(maxAlpha);
    m_paintSpeed = paintSpeed;
}

void cBlockPictureRenderer::SetPageRect(const aRect& rect)
{
    m_pageRect = rect;
    m_canvas.release();
    m_canvas.createEmpty(rect.width, rect.height);
}

void cBlockPictureRenderer::ResetCanvas()
{
    m_painted = 0.f;
    m_total = 0.f;
    EndStroke();
    m_canvas.release();
    m_canvas.createEmpty(m_pageRect.width, m_pageRect.height);
    Lock canvas(&m_canvas, false);
    Lock mask(m_mask, true);
    if (!canvas || !mask)
        return;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            canvas.At(x, y) = m_resetAlpha;
    // Only the overlap of mask and canvas is filled and counted, so mask parts off the canvas do
    // not add to the total.
    const int right = std::min(canvas.Width(), m_maskX + mask.Width());
    const int bottom = std::min(canvas.Height(), m_maskY + mask.Height());
    for (int i = std::max<int>(m_maskX, 0); i < right; ++i) {
        for (int j = std::max<int>(m_maskY, 0); j < bottom; ++j) {
            const uint32_t m = mask.At(i - m_maskX, j - m_maskY);
            m_total += float(Alpha(m));
            canvas.At(i, j) = WithAlpha(m, m_resetAlpha);
        }
    }
}

void cBlockPictureRenderer::PaintAt(int x, int y, float time)
{
    x += int(m_jitterX * (2.f * float(a_rand()) / 32767.f - 1.f));
    y += int(m_jitterY * (2.f * float(a_rand()) / 32767.f - 1.f));
    if (x + m_brushWidth < m_maskX || y + m_brushHeight < m_maskY)
        return;
    if (!m_brush || !m_mask)
        return;
    const float amount = m_paintSpeed * time;
    const bool lowering = m_fillAlpha < m_resetAlpha;
    // A dab that starts left of or above the mask is moved to the mask's edge, not cut: with the
    // mask at 100 and x at 95, a 20-pixel brush covers 100 to 119.
    const int left = std::max<int>(x, m_maskX);
    const int top = std::max<int>(y, m_maskY);
    // The brush's size as loaded from a save may not be the picture's: never
    // read past the brush picture, nor write outside the canvas.
    const int width = std::min<int>(m_brushWidth, m_brush->getWidth());
    const int height = std::min<int>(m_brushHeight, m_brush->getHeight());
    const int right = std::min({m_canvas.getWidth(), m_maskX + m_mask->getWidth(), left + width});
    const int bottom = std::min({m_canvas.getHeight(), m_maskY + m_mask->getHeight(), top + height});
    // With a mask at a negative position the dab can still start off the canvas. Here it is cut,
    // and onBrush skips the same columns and rows.
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    if (x0 >= right || y0 >= bottom)
        return;
    // Only the dab's area of each picture is locked.
    const int w = right - x0, h = bottom - y0;
    const aRect onCanvas(x0, y0, w, h), onMask(x0 - m_maskX, y0 - m_maskY, w, h), onBrush(x0 - left, y0 - top, w, h);
    Lock brush(m_brush, true, &onBrush);
    Lock canvas(&m_canvas, false, &onCanvas);
    Lock mask(m_mask, true, &onMask);
    if (!brush || !canvas || !mask)
        return;
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j) {
            const int mx = x0 + i - m_maskX, my = y0 + j - m_maskY;
            float strength = float(Alpha(brush.At(i, j)));
            // The zone is measured on the mask but sized by the brush: for a 40 x 20 brush it is
            // mx 0 to 19 and my 0 to 9.
            if (strength == 0.f && 2 * mx < m_brushWidth && 2 * my < m_brushHeight)
                strength = CornerStrength;
            uint32_t& c = canvas.At(i, j);
            const uint32_t m = mask.At(i, j);
            const float old = float(Alpha(c));
            const float change = lowering ? -strength * amount : strength * amount;
            // The mask's alpha is the ceiling and 0 the floor. The fraction is dropped: from 100,
            // adding 0.4 stays at 100, while subtracting 0.4 gives 99.
            const int alpha = int(std::clamp(old + change, 0.f, float(Alpha(m))));
            // Adds the change really made after clamping, so painting a finished pixel again adds
            // nothing.
            m_painted += std::fabs(float(alpha) - old);
            c = WithAlpha(m, uint32_t(alpha));
        }
    }
}

int32_t cBlockPictureRenderer::LeftButton()
{
    aInputServer* input = aInputServer::Get();
    return input ? input->GetMouseButtonState(aInputServer::Left) : 0;
}

// Undoes the room placement that Render applies: with the room at 100 and scale 2, mouse x 300
// gives 100. The scale must be non-zero; null pointers mean no offset and scale 1.
void cBlockPictureRenderer::CanvasPoint(int mouseX, int mouseY, int& x, int& y) const
{
    const aVec2 pos = m_roomPos ? *m_roomPos : aVec2(0.f, 0.f);
    const aVec2 scale = m_roomScale ? *m_roomScale : aVec2(1.f, 1.f);
    x = int((float(mouseX) - pos.x) / scale.x);
    y = int((float(mouseY) - pos.y) / scale.y);
}

bool cBlockPictureRenderer::Paint(float dt, int mouseX, int mouseY)
{
    const int32_t button = LeftButton();
    int32_t dx = 0, dy = 0;
    if (aInputServer* input = aInputServer::Get())
        input->GetMouseMove(dx, dy);
    bool applied = false;
    if ((button == Pressed || button == Held) && (dx != 0 || dy != 0)) {
        int px = 0, py = 0;
        CanvasPoint(mouseX, mouseY, px, py);
        // -1 marks the start of a stroke, which has no line to follow yet, so one dab with double
        // time is laid.
        if (m_lastX == -1 || m_lastY == -1) {
            PaintAt(px, py, 2.f * dt);
            applied = true;
        } else {
            const float ex = float(px - m_lastX), ey = float(py - m_lastY);
            const float distance = std::hypot(ex, ey);
            if (distance > 0.f) {
                // A third of the jitter, so neighbouring dabs overlap: a 36-pixel brush has jitter
                // 6 and steps 2 pixels.
                const float stepX = ex / distance * m_jitterX / 3.f;
                const float stepY = ey / distance * m_jitterY / 3.f;
                float previous = distance;
                for (int k = 1;; ++k) {
                    const float qx = float(m_lastX) + float(k) * stepX;
                    const float qy = float(m_lastY) + float(k) * stepY;
                    const float left = std::hypot(float(px) - qx, float(py) - qy);
                    // Stops once a step no longer brings the point closer. Moving 10 pixels right
                    // in steps of 2 dabs at 2, 4, 6, 8 and 10 from the last point; the next would
                    // be 2 away again. A step of 0 also ends here.
                    if (!(left < previous))
                        break;
                    previous = left;
                    PaintAt(int(qx), int(qy), dt);
                    applied = true;
                }
            }
        }
        m_lastX = px;
        m_lastY = py;
    }
    if (button == Released)
        EndStroke();
    return applied;
}

// The total is 0 until ResetCanvas has counted a mask, and the test avoids dividing by it.
float cBlockPictureRenderer::GetPaintedPart() const { return m_total > 0.f ? m_painted / m_total : 0.f; }

void cBlockPictureRenderer::Render(float alpha) const
{
    if (!m_canvas.isLoaded())
        return;
    const aVec2 pos = m_roomPos ? *m_roomPos : aVec2(0.f, 0.f);
    const aVec2 scale = m_roomScale ? *m_roomScale : aVec2(1.f, 1.f);
    const uint32_t a = uint32_t(std::clamp(alpha, 0.f, 1.f) * 255.f);
    m_canvas.draw(float(m_pageRect.x) * scale.x + pos.x, float(m_pageRect.y) * scale.y + pos.y,
                  nullptr, (a << 24) | 0x00FFFFFF, &scale);
}

// The order of the values is the save format. Fill and reset alpha, jitter and m_total are not in
// it, so the owner must have called Init and ResetCanvas before a load.
void cBlockPictureRenderer::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using aSerialize::SerializeValue;
    SerializeValue(unit, m_lastX);
    SerializeValue(unit, m_lastY);
    SerializeValue(unit, m_maskX);
    SerializeValue(unit, m_maskY);
    SerializeValue(unit, m_brushWidth);
    SerializeValue(unit, m_brushHeight);
    SerializeValue(unit, m_pageRect.x);
    SerializeValue(unit, m_pageRect.y);
    SerializeValue(unit, m_pageRect.width);
    SerializeValue(unit, m_pageRect.height);
    SerializeValue(unit, m_paintSpeed);
    SerializeValue(unit, m_painted);
    SerializeValue(unit, m_maxAlpha);
    SerializeValue(unit, m_painted);
    Lock canvas(&m_canvas, false);
    if (!canvas)
        return;
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD) {
        for (int x = 0; x < canvas.Width(); ++x) {
            for (int y = 0; y < canvas.Height(); ++y) {
                uint8_t alpha = uint8_t(Alpha(canvas.At(x, y)));
                SerializeValue(unit, alpha);
            }
        }
        return;
    }
    // The saved canvas has the saved page size; pixels beyond this canvas
    // are read and dropped.
    const int width = m_pageRect.width, height = m_pageRect.height;
    unit.RequireBytes(uint64_t(width) * uint64_t(height));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            uint8_t alpha = 0;
            SerializeValue(unit, alpha);
            // Only alpha is restored; the colour stays as ResetCanvas took it from the mask.
            if (x < canvas.Width() && y < canvas.Height())
                canvas.At(x, y) = WithAlpha(canvas.At(x, y), alpha);
        }
    }
}

} // namespace chp
