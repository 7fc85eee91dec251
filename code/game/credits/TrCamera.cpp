/*
 * Moves one shared camera along a polyline of stops and tells each block where it lies on the
 * screen. Path, speed, pause and position live in CameraState, which every copy reads. Only the
 * driver copy advances them in Update; the others just ask GetPosition and watch for their own
 * stop being left. The script's Read fills the path, Clone hands out the driver role and the stop
 * numbers in block order, and Start on stop 0 resets the ride.
 */
#include "game/credits/TrCamera.h"

#include "game/credits/CameraState.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aStringList.h"

#include <cmath>
#include <cstdio>

namespace UC {

namespace {
constexpr float MiddleX = 512.f;
constexpr float MiddleY = 384.f;
constexpr float RampLength = 300.f;
constexpr float SpeedStep = 40.f;
constexpr float SlowestBraking = 70.f;

float Distance(aVec2 a, aVec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }
} // namespace

TrCamera::TrCamera() { ++CameraState::Get().copies; }

std::unique_ptr<TrajectoryBase> TrCamera::Clone(bool forBlock) const
{
    // The copy constructor does not run TrCamera(), so the copy is counted by hand below.
    auto copy = std::make_unique<TrCamera>(*this);
    CameraState& camera = CameraState::Get();
    ++camera.copies;
    copy->m_driver = false;
    copy->m_pointIndex = -1;
    if (forBlock) {
        // The first block copy becomes the driver, even a ForBack one. A second driver would move
        // the shared camera twice per frame.
        if (!camera.driverGiven) {
            camera.driverGiven = true;
            copy->m_driver = true;
        }
        if (!m_forBack)
            copy->m_pointIndex = camera.nextPointIndex++;
    }
    return copy;
}

void TrCamera::Read(aOptionsFile& script)
{
    // A ForBack camera leaves the shared path alone and only rides on what another section has
    // read.
    m_forBack = script.GetIntDef("ForBack", 0) != 0;
    if (m_forBack)
        return;
    CameraState& camera = CameraState::Get();
    camera.path.Clear();
    camera.path.SetType(aTrajectory::Polyline);
    camera.path.AddPoint(0.f, 0.f);
    camera.offsets.clear();
    aStringList list(script.GetValue("File"));
    for (list.First(); !list.IsEnd(); list.Next()) {
        aVec2 offset;
        // A line without two numbers adds neither offset nor point, which keeps offset i paired
        // with path point i + 1.
        if (std::sscanf(list.GetCurrent().c_str(), "%f %f", &offset.x, &offset.y) != 2)
            continue;
        camera.offsets.push_back(offset);
        // Offset 1024 768 gives the point -512 -384; GetPosition adds the offset again and gets
        // 512 384, the middle of the screen.
        camera.path.AddPoint(MiddleX - offset.x, MiddleY - offset.y);
    }
    camera.pause = ReadFloat(script, "PeriodShow");
}

void TrCamera::SetParam(const std::string& key, const std::string& value)
{
    if (key == "PeriodShow")
        CameraState::Get().pause = ToFloat(value);
}

bool TrCamera::SegmentEnds(const CameraState& camera, aVec2& from, aVec2& to)
{
    return camera.path.GetPoint(size_t(camera.segment), from.x, from.y) &&
           camera.path.GetPoint(size_t(camera.segment) + 1, to.x, to.y);
}

void TrCamera::Start()
{
    // Only the block of stop 0 resets the ride; later blocks start while the camera is under way.
    if (m_forBack || m_pointIndex != 0)
        return;
    CameraState& camera = CameraState::Get();
    camera.segment = 0;
    camera.walked = 0.f;
    camera.speed = 0.f;
    camera.moving = true;
    camera.lastStopLeft = -1;
    camera.pauseTimer = 0.f;
    aVec2 from, to;
    if (SegmentEnds(camera, from, to))
        camera.segmentLength = Distance(from, to);
    else
        camera.segmentLength = 0.f;
    camera.position = from;
}

aVec2 TrCamera::GetPosition() const
{
    const CameraState& camera = CameraState::Get();
    aVec2 p = camera.position;
    if (!m_forBack && m_pointIndex >= 0 && size_t(m_pointIndex) < camera.offsets.size()) {
        p.x += camera.offsets[size_t(m_pointIndex)].x;
        p.y += camera.offsets[size_t(m_pointIndex)].y;
    }
    return p;
}

int TrCamera::Update(float dt)
{
    CameraState& camera = CameraState::Get();
    // Tested before the driver check, since a copy that drives nothing must still report its stop.
    // Clearing the value makes the signal come once.
    if (m_pointIndex >= 0 && camera.lastStopLeft == m_pointIndex) {
        camera.lastStopLeft = -1;
        return NextMayStart;
    }
    if (!m_driver || dt == 0.f)
        return Running;
    aVec2 from, to;
    if (camera.moving) {
        if (!SegmentEnds(camera, from, to))
            return Running; // past the last stop: the camera rests there
        if (camera.walked < RampLength)
            camera.speed += SpeedStep;
        // In a segment of 300 or less both ramps apply: 40 rises to 80 and is cut back to 40, so
        // the camera keeps to 40.
        if (camera.walked >= camera.segmentLength - RampLength && camera.speed > SlowestBraking)
            camera.speed -= SpeedStep;
        camera.walked += camera.speed * dt;
        if (camera.walked >= camera.segmentLength) {
            camera.position = to;
            camera.moving = false;
            camera.walked = 0.f;
            camera.speed = 0.f;
            camera.pauseTimer = camera.pause;
        } else {
            const float f = camera.segmentLength > 0.f ? camera.walked / camera.segmentLength : 1.f;
            camera.position = {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
        }
        return Running;
    }
    camera.pauseTimer -= dt;
    if (camera.pauseTimer > 0.f)
        return Running;
    // Segment k ends at stop k, so the number is taken before the segment moves on.
    camera.lastStopLeft = camera.segment;
    camera.segment += 1;
    if (SegmentEnds(camera, from, to))
        camera.segmentLength = Distance(from, to);
    camera.moving = true;
    if (m_pointIndex >= 0 && m_pointIndex == camera.lastStopLeft) {
        camera.lastStopLeft = -1;
        return NextMayStart;
    }
    return Running;
}

} // namespace UC
