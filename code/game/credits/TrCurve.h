#pragma once
#include "game/credits/TrajectoryBase.h"
#include "umbr/gfx/aCurve.h"

namespace UC {

// A walk along a path; the next block may start once this one has moved a
// block height (times the interval, or plus the interval in pixels).
class TrCurve : public TrajectoryBase {
public:
    std::unique_ptr<TrajectoryBase> Clone(bool forBlock) const override;
    void Read(aOptionsFile& script) override;
    void SetParam(const std::string& key, const std::string& value) override;
    void Start() override;
    aVec2 GetPosition() const override;
    int Update(float dt) override;

    const aCurve& GetPath() const { return m_path; }

protected:
    void SetVector(const std::string& value);

    aCurve m_path;
    float m_speed = 0.f;
    float m_interval = 1.f;
    bool m_intervalAsPix = false;
    bool m_nextSignalled = false;
    bool m_done = false;
};

} // namespace UC
