#pragma once
#include "game/credits/TrCurve.h"

namespace UC {

// A walk along a path that fades out near the top and the bottom of the screen.
class TrGhostCurve : public TrCurve {
public:
    std::unique_ptr<TrajectoryBase> Clone(bool forBlock) const override;
    int Update(float dt) override;
    uint32_t TransformColor(uint32_t colour) const override { return ScaleAlpha(colour, m_alpha); }

    static float AlphaAt(float y);
    float GetAlphaFactor() const { return m_alpha; }

private:
    float m_alpha = 1.f;
};

} // namespace UC
