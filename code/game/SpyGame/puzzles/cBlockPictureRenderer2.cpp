/*
 * Turns a press into one PaintAt call with double time, its point moved back by half the brush;
 * holding paints nothing, and release ends the stroke.
 */
#include "game/SpyGame/puzzles/cBlockPictureRenderer2.h"

namespace chp {

bool cBlockPictureRenderer2::Paint(float dt, int mouseX, int mouseY)
{
    const int32_t button = LeftButton();
    if (button == 2) {
        int px = 0, py = 0;
        CanvasPoint(mouseX, mouseY, px, py);
        px -= m_brushWidth / 2;
        py -= m_brushHeight / 2;
        PaintAt(px, py, 2.f * dt);
        m_lastX = px;
        m_lastY = py;
        return true;
    }
    if (button == 1)
        EndStroke();
    return false;
}

} // namespace chp
