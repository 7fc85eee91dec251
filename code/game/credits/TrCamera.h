#pragma once
#include "game/credits/TrajectoryBase.h"

namespace UC {

struct CameraState;

// A camera over a large virtual canvas shared by several blocks: each camera
// block has its spot, centred on the screen while the camera rests there; a
// background copy moves with the camera.
class TrCamera : public TrajectoryBase {
public:
    TrCamera();
    std::unique_ptr<TrajectoryBase> Clone(bool forBlock) const override;
    void Read(aOptionsFile& script) override;
    void SetParam(const std::string& key, const std::string& value) override;
    void Start() override;
    aVec2 GetPosition() const override;
    int Update(float dt) override;

    bool IsDriver() const { return m_driver; }
    int GetPointIndex() const { return m_pointIndex; }

private:
    // The segment's end point (control point segment + 1).
    static bool SegmentEnds(const CameraState& camera, aVec2& from, aVec2& to);

    bool m_forBack = false;
    int m_pointIndex = -1;
    bool m_driver = false;
};

} // namespace UC
