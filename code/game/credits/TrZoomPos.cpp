/*
 * Adds a zoom to the fades of TrPos, driven by the same times but with its own phase and timer.
 * TrPos::Update runs first and supplies the flags; the zoom only affects TransformSize. Its phases
 * go 0, 1, 2, unlike those of m_phase.
 */
#include "game/credits/TrZoomPos.h"

#include "umbr/kernel/aOptionsFile.h"

namespace UC {

std::unique_ptr<TrajectoryBase> TrZoomPos::Clone(bool) const { return std::make_unique<TrZoomPos>(*this); }

void TrZoomPos::Read(aOptionsFile& script)
{
    TrPos::Read(script);
    m_beginSize = ReadFloat(script, "BeginSize");
    m_staticSize = ReadFloat(script, "StaticSize");
    m_finalSize = ReadFloat(script, "FinalSize");
}

void TrZoomPos::SetParam(const std::string& key, const std::string& value)
{
    if (key == "BeginSize")
        m_beginSize = ToFloat(value);
    else if (key == "StaticSize")
        m_staticSize = ToFloat(value);
    else if (key == "FinalSize")
        m_finalSize = ToFloat(value);
    else
        TrPos::SetParam(key, value);
}

void TrZoomPos::Start()
{
    TrPos::Start();
    m_zoomPhase = 0;
    m_zoomDone = false;
    m_zoom = m_beginSize;
    // A zero time reaches its target at once.
    m_zoomSpeed = m_fadeUp > 0.f ? (m_staticSize - m_beginSize) / m_fadeUp : 0.f;
    m_zoomTimer = 0.f;
}

int TrZoomPos::Update(float dt)
{
    const int flags = TrPos::Update(dt);
    // The zoom ends before the wait of PeriodAfterDn, which TrPos goes on timing.
    if (m_zoomDone)
        return flags;
    switch (m_zoomPhase) {
    case 0:
        // From size 0.5 to 1 with FadeUpTime 2 the speed is 0.25, so the zoom is 0.75 after one
        // second.
        m_zoom += dt * m_zoomSpeed;
        if (m_zoom >= m_staticSize || m_fadeUp <= 0.f) {
            m_zoom = m_staticSize;
            m_zoomPhase = 1;
            m_zoomTimer = m_show;
        }
        break;
    case 1:
        m_zoomTimer -= dt;
        if (m_zoomTimer <= 0.f) {
            m_zoomPhase = 2;
            // The second leg gets its own speed; with no fade out, the next update sets the final
            // size.
            m_zoomSpeed = m_fadeDown > 0.f ? (m_finalSize - m_staticSize) / m_fadeDown : 0.f;
        }
        break;
    default:
        m_zoom += dt * m_zoomSpeed;
        if (m_zoom >= m_finalSize || m_fadeDown <= 0.f) {
            m_zoom = m_finalSize;
            m_zoomDone = true;
        }
        break;
    }
    return flags;
}

} // namespace UC
