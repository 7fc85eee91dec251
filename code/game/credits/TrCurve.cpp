/*
 * Walks a block along a loaded curve or a two-point line and signals when the next block may
 * follow. Start rewinds the walk and both flags; Update then moves by speed times dt, reports Done
 * once at the end of the path and NotRunning from then on.
 */
#include "game/credits/TrCurve.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/a_log.h"

#include <cmath>
#include <cstdio>

namespace UC {

std::unique_ptr<TrajectoryBase> TrCurve::Clone(bool) const { return std::make_unique<TrCurve>(*this); }

void TrCurve::SetVector(const std::string& value)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // %i also takes hex and octal, so 010 reads as 8. Fewer than four numbers add no points.
    if (std::sscanf(value.c_str(), "%i %i %i %i", &x1, &y1, &x2, &y2) != 4)
        return;
    m_path.AddPoint(float(x1), float(y1));
    m_path.AddPoint(float(x2), float(y2));
}

void TrCurve::Read(aOptionsFile& script)
{
    m_path.Clear();
    if (script.HasKey("Curve")) {
        const std::string name = script.GetValue("Curve");
        if (!m_path.Load(name))
            a_log("UC::TrCurve: trajectory '%s' not found!", name.c_str());
    } else if (script.HasKey("Vector")) {
        m_path.SetType(aTrajectory::Polyline);
        SetVector(script.GetValue("Vector"));
    }
    m_speed = ReadFloat(script, "Speed");
    m_interval = script.GetFloatDef("Interval", 1.f);
    m_intervalAsPix = script.GetIntDef("IntervalAsPix", 0) != 0;
}

void TrCurve::SetParam(const std::string& key, const std::string& value)
{
    if (key == "Curve") {
        m_path.Clear();
        m_path.Load(value);
    } else if (key == "Vector") {
        m_path.Clear();
        SetVector(value);
    } else if (key == "Speed") {
        m_speed = ToFloat(value);
    } else if (key == "Interval") {
        m_interval = ToFloat(value);
    } else if (key == "IntervalAsPix") {
        m_intervalAsPix = std::atoi(value.c_str()) != 0;
    }
}

void TrCurve::Start()
{
    m_nextSignalled = false;
    m_done = false;
    m_path.StartWalk();
}

aVec2 TrCurve::GetPosition() const
{
    aVec2 p;
    m_path.GetPosition(p.x, p.y);
    return p;
}

int TrCurve::Update(float dt)
{
    if (m_done)
        return NotRunning;
    // A path that cannot be walked ends at once.
    const int walk = m_path.Walk(double(m_speed) * dt);
    if (walk == aCurve::Finished || walk == aCurve::NotWalking) {
        m_done = true;
        return Done;
    }
    if (m_nextSignalled)
        return Running;
    // For a block 20 high, an interval of 1.5 gives 30 as a factor; as pixels, an interval of 10
    // gives 30 too. The height must have come through SetSize before.
    const float threshold = m_intervalAsPix ? m_interval + m_height : m_interval * m_height;
    float x0 = 0.f, y0 = 0.f;
    m_path.GetPoint(0, x0, y0);
    // Only the vertical way from the path's first point counts, up or down; a purely horizontal
    // path stays at 0.
    if (std::fabs(GetPosition().y - y0) >= threshold) {
        m_nextSignalled = true;
        return NextMayStart;
    }
    return Running;
}

} // namespace UC
