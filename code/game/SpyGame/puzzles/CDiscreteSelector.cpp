/*
 * Turns presses and drags on a vertical track into an index into a list of stop offsets. Loading
 * finds the three items and builds the offsets, which count from the limiter's top. Mouse input,
 * SetPosition and a loaded save change m_point and then go through Announce, which moves the
 * marker, restarts the sound and tells the delegate. m_point is -1 while no stop has been chosen.
 */
#include "game/SpyGame/puzzles/CDiscreteSelector.h"

#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/sound/aSerializeSound.h"

#include <cmath>

CDiscreteSelector::CDiscreteSelector(CRoomBase* room, const std::string& section) : CPuzzleControl(room)
{
    ReadFromIniFile(section);
}

CDiscreteSelector::~CDiscreteSelector() = default;

void CDiscreteSelector::Disable(const char* message)
{
    a_logString(message);
    // With these pointers null, presses and drags do nothing.
    m_selector = m_marker = m_limiter = nullptr;
    m_point = -1;
}

void CDiscreteSelector::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    const std::pair<const char*, CSpyItem**> items[] = {
        {"SelectorItem", &m_selector}, {"MarkerItem", &m_marker}, {"LimiterItem", &m_limiter}};
    for (const auto& [key, item] : items) {
        *item = ItemOfKey(*options, key);
        if (!*item)
            return Disable((std::string(key) + " not found").c_str());
    }
    m_offsets.clear();
    if (options->HasKey("PointOffsets")) {
        options->GetIntList(m_offsets, "PointOffsets");
    } else if (options->HasKey("PointsNumber")) {
        const int32_t count = options->GetInt("PointsNumber");
        const int32_t height = m_limiter->GetHeight();
        // A track shorter than count - 1 would give a step of 0 and put all points on one spot.
        if (height < count - 1)
            return Disable("PointsNumber is too large value.");
        // One point is the top of the track; none or fewer give no points.
        if (count == 1)
            m_offsets.push_back(0);
        // Height 100 with 4 points gives a step of 33 and offsets 0, 33, 66, 99; the division
        // rounds down, so the last point may lie just short of the end.
        for (int32_t i = 0, step = count > 1 ? height / (count - 1) : 0; count > 1 && i < count; ++i)
            m_offsets.push_back(i * step);
    }
    m_switchSound = FindSound(options->GetValue("SwitchSound"));
}

void CDiscreteSelector::UpdateMarker()
{
    if (!m_marker)
        return;
    // As unsigned, -1 becomes the largest value, so one comparison rejects both "no point" and an
    // index past the end.
    const bool onPoint = static_cast<uint32_t>(m_point) < m_offsets.size();
    m_marker->SetVisible(onPoint);
    if (!onPoint || !m_limiter)
        return;
    const int x = int(m_marker->GetPosition().x);
    // Offset 66, limiter top 200 and marker height 20 give a marker top of 256, which puts its
    // centre on the stop at 266.
    const int y = (m_offsets[size_t(m_point)] & 0xFFFF) + int(m_limiter->GetPosition().y) - m_marker->GetHeight() / 2;
    m_marker->SetPosition(static_cast<int16_t>(static_cast<uint16_t>(x)), static_cast<int16_t>(static_cast<uint16_t>(y)),
                          true);
}

void CDiscreteSelector::Announce()
{
    UpdateMarker();
    RestartSound(m_switchSound);
    Tell([&](CDiscreteSelectorDelegate& d) { d.OnSelectorChanged(this, static_cast<uint16_t>(m_point)); });
}

void CDiscreteSelector::OnMouseDown(float x, float y)
{
    if (m_locked)
        return;
    const int px = int(x), py = int(y);
    // Tested before the track, so that a press on the marker starts a drag and not a step.
    if (m_marker && m_marker->HitTest(px, py)) {
        const aVec2 at = m_marker->GetPosition();
        m_dragging = true;
        m_dragX = x - at.x;
        // The grab point within the marker, so that a drag does not depend on where it was taken
        // hold of.
        m_dragY = y - at.y;
        return;
    }
    if (!(m_selector && m_selector->HitTest(px, py)) && !(m_limiter && m_limiter->HitTest(px, py)))
        return;
    if (!m_marker || m_offsets.empty())
        return;
    const int top = int(m_marker->GetPosition().y);
    const int height = m_marker->GetHeight();
    // From -1 only a press below the marker can act, and it gives point 0.
    if (py < top && m_point > 0) {
        --m_point;
        Announce();
    } else if (py > top + height && m_point + 1 >= 0 && size_t(m_point + 1) < m_offsets.size()) {
        ++m_point;
        Announce();
    }
}

void CDiscreteSelector::OnMouseMove(float, float y)
{
    if (m_locked || !m_dragging || !m_marker || !m_limiter || m_offsets.empty())
        return;
    const float wanted = float(m_marker->GetHeight()) * 0.5f + (y - m_dragY);
    const float top = m_limiter->GetPosition().y;
    float previous = 10000.f;
    size_t chosen = 0;
    for (size_t i = 0; i < m_offsets.size(); ++i) {
        const float distance = std::fabs(top + float(m_offsets[i]) - wanted);
        // Relies on ascending offsets: distances fall and then rise, so the first rise ends the
        // search. Distances 40, 7, 26 choose index 1; on a tie the later stop wins.
        if (distance > previous)
            break;
        previous = distance;
        chosen = i;
    }
    // Without this test every mouse move would restart the sound.
    if (int32_t(chosen) != m_point) {
        m_point = int32_t(chosen);
        Announce();
    }
}

void CDiscreteSelector::OnMouseUp(float, float)
{
    if (!m_locked)
        m_dragging = false;
}

void CDiscreteSelector::SetPosition(int32_t index)
{
    // -1 becomes 65535 here, which the range check refuses for any shorter list.
    const uint16_t point = static_cast<uint16_t>(index);
    if (point >= m_offsets.size())
        return;
    m_point = point;
    Announce();
}

void CDiscreteSelector::SetLocked(bool locked)
{
    UpdateMarker();
    m_locked = locked;
}

void CDiscreteSelector::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeValue(unit, m_point);
    SerializeValue(unit, m_locked);
    SerializeValue(unit, m_dragging);
    SerializeValue(unit, m_dragX);
    SerializeValue(unit, m_dragY);
    SerializeSound(unit, m_switchSound);
    // Moves the marker to the restored stop. It comes after the sound is restored, because
    // announcing uses it.
    if (unit.mode == aSerializeUnit::MODE_LOAD)
        SetPosition(m_point);
}
