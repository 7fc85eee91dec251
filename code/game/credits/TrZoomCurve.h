#pragma once
#include "game/credits/TrajectoryBase.h"
#include "umbr/gfx/aCurve.h"
#include "umbr/util/aInterpolator.h"

namespace UC {

// Pan and zoom over a large picture: the path point is kept at the middle of
// the screen while the zoom follows the knots of the control points; loops.
class TrZoomCurve : public TrajectoryBase {
public:
    TrZoomCurve();
    std::unique_ptr<TrajectoryBase> Clone(bool forBlock) const override;
    void Read(aOptionsFile& script) override;
    void SetParam(const std::string& key, const std::string& value) override;
    void Start() override;
    aVec2 GetPosition() const override;
    int Update(float dt) override;
    aVec2 TransformSize(aVec2 size) const override { return {size.x * m_zoom, size.y * m_zoom}; }

    float GetZoom() const { return m_zoom; }

private:
    void ReadZoom(const std::string& curveIni);
    float ZoomAtWalk();

    aCurve m_path;
    float m_speed = 0.f;
    float m_zoom = 1.f;
    aInterpolator<float, 0> m_interpolator;
};

} // namespace UC
