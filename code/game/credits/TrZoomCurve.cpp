/*
 * Pans and zooms along a curve without end. Read loads the path first and then the zoom knots,
 * because ReadZoom places each knot by its share of the path length. Update walks on, looks up the
 * zoom for the walked share and starts over at the end; GetPosition and TransformSize both use
 * that zoom.
 */
#include "game/credits/TrZoomCurve.h"

#include "umbr/kernel/aException.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/a_log.h"

#include <string>

namespace UC {

TrZoomCurve::TrZoomCurve() : m_interpolator(aInterpolator<float, 0>::IT_LINEAR, 1.f, &aException::LogFailure) {}

std::unique_ptr<TrajectoryBase> TrZoomCurve::Clone(bool) const { return std::make_unique<TrZoomCurve>(*this); }

void TrZoomCurve::Read(aOptionsFile& script)
{
    m_path.Clear();
    if (!script.HasKey("Curve")) {
        a_log("UC::TrZoomCurve: trajectory is not specifed!");
    } else {
        const std::string name = script.GetValue("Curve");
        if (!m_path.Load(name))
            a_log("UC::TrZoomCurve: trajectory '%s' not found!", name.c_str());
    }
    m_speed = ReadFloat(script, "Speed");
    // A new interpolator drops the knots of an earlier Read, as ReadZoom only adds to them.
    m_interpolator = aInterpolator<float, 0>(aInterpolator<float, 0>::IT_LINEAR, 1.f, &aException::LogFailure);
    m_interpolator.SetKnotInterpolation(0, aInterpolator<float, 0>::IT_SMOOTH);
    ReadZoom(script.GetValue("CurveIni"));
}

void TrZoomCurve::ReadZoom(const std::string& curveIni)
{
    aOptionsFile zoomFile(curveIni);
    const bool hasZoom = zoomFile.SelectSection("Zoom");
    const double length = m_path.GetLength();
    // Carried from point to point: with keys 0 = 1 and 2 = 3, point 1 keeps zoom 1 and point 2
    // gets 3. Without a Zoom section every point has 1.
    float z = 1.f;
    for (size_t i = 0; i < m_path.GetPointsCount(); ++i) {
        const std::string key = std::to_string(i);
        if (hasZoom && zoomFile.HasKey(key))
            z = TrajectoryBase::ToFloat(zoomFile.GetValue(key));
        if (i == 0) {
            m_interpolator.SetKnotValue(0, z);
            m_interpolator.SetKnotValue(1, z);
        } else if (z != 0.f && length > 0.0) {
            // A point 300 along a path of 1200 gets its knot at 0.25.
            const double between = m_path.GetLengthBetween(0, int32_t(i));
            if (between >= 0.0)
                m_interpolator.AddKnot(float(between / length), z, aInterpolator<float, 0>::IT_SMOOTH, 1.f);
        }
    }
}

void TrZoomCurve::SetParam(const std::string& key, const std::string& value)
{
    if (key == "Curve") {
        m_path.Clear();
        m_path.Load(value);
    } else if (key == "Speed") {
        m_speed = ToFloat(value);
    }
}

float TrZoomCurve::ZoomAtWalk()
{
    const double length = m_path.GetLength();
    // An empty path has no share to divide by, so the zoom at 0 stands.
    if (length <= 0.0)
        return m_interpolator.Evaluate(0.f);
    double fraction = m_path.GetWalkedLength() / length;
    fraction = fraction < 0.0 ? 0.0 : (fraction > 1.0 ? 1.0 : fraction);
    return m_interpolator.Evaluate(float(fraction));
}

void TrZoomCurve::Start()
{
    m_path.StartWalk();
    // The zoom of the path's start until the first update.
    m_zoom = ZoomAtWalk();
}

aVec2 TrZoomCurve::GetPosition() const
{
    float cx = 0.f, cy = 0.f;
    m_path.GetPosition(cx, cy);
    // At zoom 2 the path point 100 puts the anchor at 312; scaled, the point lies 200 further on,
    // at 512.
    return {512.f - cx * m_zoom, 384.f - cy * m_zoom};
}

int TrZoomCurve::Update(float dt)
{
    const int walk = m_path.Walk(double(m_speed) * dt);
    m_zoom = ZoomAtWalk();
    if (walk == aCurve::Finished)
        m_path.StartWalk();
    // Never Done. UpdateBlocks counts exactly this pair of flags as finished, so the endless loop
    // does not hold up the end of the credits.
    return DelayOver | Running;
}

} // namespace UC
