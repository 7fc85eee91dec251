/*
 * Holds a block at one place and runs its alpha through fade in, show, fade out and a final wait.
 * Start sets the first phase, and each Update makes at most one phase change, so even with all
 * times 0 the run takes four updates.
 */
#include "game/credits/TrPos.h"

#include "umbr/kernel/aOptionsFile.h"

namespace UC {

std::unique_ptr<TrajectoryBase> TrPos::Clone(bool) const { return std::make_unique<TrPos>(*this); }

void TrPos::ReadTimes(const aOptionsFile& script)
{
    m_fadeUp = ReadFloat(script, "FadeUpTime");
    m_fadeDown = ReadFloat(script, "FadeDnTime");
    m_show = ReadFloat(script, "PeriodShow");
    m_after = ReadFloat(script, "PeriodAfterDn");
}

void TrPos::Read(aOptionsFile& script)
{
    m_position = ReadPoint(script, "Position");
    ReadTimes(script);
}

bool TrPos::SetTime(const std::string& key, const std::string& value)
{
    float* target = key == "FadeUpTime"      ? &m_fadeUp
                    : key == "FadeDnTime"    ? &m_fadeDown
                    : key == "PeriodShow"    ? &m_show
                    : key == "PeriodAfterDn" ? &m_after
                                             : nullptr;
    if (target)
        *target = ToFloat(value);
    return target != nullptr;
}

void TrPos::SetParam(const std::string& key, const std::string& value)
{
    if (key == "Position")
        m_position = ToPoint(value);
    else
        SetTime(key, value);
}

void TrPos::Start()
{
    m_phase = 0;
    m_done = false;
    m_timer = 0.f;
    // Without a fade in the block is opaque before its first update.
    m_alpha = m_fadeUp > 0.f ? 0.f : 1.f;
}

int TrPos::Update(float dt)
{
    if (m_done)
        return NotRunning;
    // The phases run 0, 2, 1, 3, not in number order.
    switch (m_phase) {
    case 0:
        m_timer += dt;
        // With FadeUpTime 2, half a second gives 0.25. Here the timer counts up; the other phases
        // count down from their time.
        m_alpha = m_fadeUp > 0.f ? m_timer / m_fadeUp : 1.f;
        if (m_alpha >= 1.f) {
            m_alpha = 1.f;
            m_phase = 2;
            m_timer = m_show;
        }
        break;
    case 2:
        m_timer -= dt;
        if (m_timer <= 0.f) {
            m_phase = 1;
            m_timer = m_fadeDown;
        }
        break;
    case 1:
        m_timer -= dt;
        m_alpha = m_fadeDown > 0.f ? m_timer / m_fadeDown : 0.f;
        if (m_alpha <= 0.f) {
            m_alpha = 0.f;
            m_phase = 3;
            m_timer = m_after;
        }
        break;
    default:
        m_timer -= dt;
        if (m_timer <= 0.f) {
            m_done = true;
            // Sent once; later calls give NotRunning.
            return NextMayStart | Done;
        }
        break;
    }
    return Running;
}

} // namespace UC
