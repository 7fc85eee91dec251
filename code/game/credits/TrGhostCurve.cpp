/*
 * Fades a path walk by its height: full between y 50 and 568, nothing above -50 or below 730.
 */
#include "game/credits/TrGhostCurve.h"

namespace UC {

std::unique_ptr<TrajectoryBase> TrGhostCurve::Clone(bool) const { return std::make_unique<TrGhostCurve>(*this); }

float TrGhostCurve::AlphaAt(float y)
{
    if (y > 730.f)
        return 0.f;
    // At 649 this gives 81 / 162 = 0.5.
    if (y >= 568.f)
        return (730.f - y) / 162.f;
    if (y >= -50.f && y <= 50.f)
        return (y + 50.f) / 100.f;
    if (y < -50.f)
        return 0.f;
    return 1.f;
}

int TrGhostCurve::Update(float dt)
{
    m_alpha = AlphaAt(GetPosition().y);
    return TrCurve::Update(dt);
}

} // namespace UC
