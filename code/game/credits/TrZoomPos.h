#pragma once
#include "game/credits/TrPos.h"

namespace UC {

// A fixed place that also zooms: begin size up to the static size while
// fading in, rest, then on to the final size while fading out.
class TrZoomPos : public TrPos {
public:
    std::unique_ptr<TrajectoryBase> Clone(bool forBlock) const override;
    void Read(aOptionsFile& script) override;
    void SetParam(const std::string& key, const std::string& value) override;
    void Start() override;
    int Update(float dt) override;
    aVec2 TransformSize(aVec2 size) const override { return {size.x * m_zoom, size.y * m_zoom}; }

    float GetZoom() const { return m_zoom; }

private:
    float m_beginSize = 0.f;
    float m_staticSize = 0.f;
    float m_finalSize = 0.f;
    int m_zoomPhase = 0;
    float m_zoomSpeed = 0.f;
    float m_zoom = 0.f;
    float m_zoomTimer = 0.f;
    bool m_zoomDone = false;
};

} // namespace UC
