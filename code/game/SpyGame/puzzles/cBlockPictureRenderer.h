#pragma once
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>

namespace chp {

// A paint-to-reveal canvas: an image of its own with the mask's colours whose
// alpha the brush raises towards the mask's alpha (paint in) or lowers towards
// 0 (rub away), following the dragged mouse. The canvas point is the room
// point (unscaled room pixels) and the canvas is drawn at the page position.
class cBlockPictureRenderer {
public:
    // The room's position and scale, read when painting and drawing.
    cBlockPictureRenderer(const aVec2* roomPos, const aVec2* roomScale);
    cBlockPictureRenderer(const cBlockPictureRenderer&) = delete;
    cBlockPictureRenderer& operator=(const cBlockPictureRenderer&) = delete;
    virtual ~cBlockPictureRenderer();

    // True when the brush was applied in this call.
    virtual bool Paint(float dt, int mouseX, int mouseY);
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    // Mask and brush are not owned. Below fillAlpha < resetAlpha the brush rubs away.
    void Init(aImage* mask, aImage* brush, const aVec2& maskPos, uint8_t fillAlpha, uint8_t resetAlpha,
              int maxAlpha, float paintSpeed);
    // A new empty canvas of the rect's size.
    void SetPageRect(const aRect& rect);
    // The canvas back to the reset alpha over the mask; the measure restarts.
    void ResetCanvas();
    // One dab of the brush with its top-left pixel at (x, y), jittered.
    void PaintAt(int x, int y, float time);
    // painted / total: 1.0 when everything is revealed.
    float GetPaintedPart() const;
    // The canvas at the page position, alpha 0..1.
    void Render(float alpha) const;

    aImage& GetCanvas() { return m_canvas; }
    const aRect& GetPageRect() const { return m_pageRect; }
    float GetPainted() const { return m_painted; }
    float GetTotal() const { return m_total; }
    int32_t GetLastX() const { return m_lastX; }
    int32_t GetLastY() const { return m_lastY; }
    float GetJitterX() const { return m_jitterX; }
    float GetJitterY() const { return m_jitterY; }

protected:
    // The left button's code this frame (0 up, 1 released, 2 pressed, 3 held).
    static int32_t LeftButton();
    // The canvas point under a screen point.
    void CanvasPoint(int mouseX, int mouseY, int& x, int& y) const;
    void EndStroke() { m_lastX = m_lastY = -1; }

    const aVec2* m_roomPos;
    const aVec2* m_roomScale;
    aImage* m_mask = nullptr;
    aImage* m_brush = nullptr;
    aImage m_canvas;
    int32_t m_lastX = -1;
    int32_t m_lastY = -1;
    int16_t m_maskX = 0;
    int16_t m_maskY = 0;
    uint16_t m_brushWidth = 0;
    uint16_t m_brushHeight = 0;
    float m_jitterX = 0.f;
    float m_jitterY = 0.f;
    aRect m_pageRect{};
    uint8_t m_fillAlpha = 255;
    uint8_t m_resetAlpha = 0;
    float m_paintSpeed = 0.f;
    float m_painted = 0.f;
    float m_total = 0.f;
    uint8_t m_maxAlpha = 0;
};

} // namespace chp
