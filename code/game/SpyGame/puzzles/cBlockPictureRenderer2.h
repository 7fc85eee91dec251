#pragma once
#include "game/SpyGame/puzzles/cBlockPictureRenderer.h"

namespace chp {

// The canvas stamped once per press, the brush centred on the mouse.
class cBlockPictureRenderer2 : public cBlockPictureRenderer {
public:
    using cBlockPictureRenderer::cBlockPictureRenderer;

    bool Paint(float dt, int mouseX, int mouseY) override;
};

} // namespace chp
