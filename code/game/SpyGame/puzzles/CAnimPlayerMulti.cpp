/*
 * Moves a chain of items along one curve, one item at a time. Play shows the first and starts the
 * walk. Each Update lets the current CAnimItem speed up, walks the curve by that speed, places the
 * item and, when its lifetime ends, passes the turn and the speed to the next. The elements are
 * owned here and saved together with the curve's state.
 */
#include "game/SpyGame/puzzles/CAnimPlayerMulti.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

#include <cstdlib>

CAnimPlayerMulti::CAnimPlayerMulti(CRoomBase* room, const std::string& section) : CPuzzleControlBase(room)
{
    ReadFromIniFile(section);
}

CAnimPlayerMulti::~CAnimPlayerMulti() = default;

void CAnimPlayerMulti::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    std::vector<std::string> numbers;
    options->GetList(numbers, "path");
    // An odd count is no path at all.
    if (numbers.size() % 2 == 0) {
        aTrajectory trajectory;
        for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
            // Coordinates are cut to whole numbers: "12.9" becomes 12, and text that is no number
            // becomes 0.
            const float x = float(int(std::strtof(numbers[i].c_str(), nullptr)));
            const float y = float(int(std::strtof(numbers[i + 1].c_str(), nullptr)));
            trajectory.AddPoint(x, y);
        }
        m_path.Assign(trajectory);
    }
    std::vector<std::string> anims;
    options->GetList(anims, "anims");
    for (const std::string& name : anims)
        m_items.push_back(std::make_unique<CAnimItem>(m_room, name));
}

void CAnimPlayerMulti::Play()
{
    if (m_items.empty())
        return;
    m_spareInt = 0;
    m_spareFloat = 0.f;
    m_playing = true;
    m_index = 0;
    m_items.front()->Show();
    m_path.StartWalk();
}

void CAnimPlayerMulti::Update(float dt)
{
    // Once the last element has finished, the index equals the count and updates stop here.
    if (!m_playing || m_index >= m_items.size())
        return;
    CAnimItem& element = *m_items[m_index];
    element.Update(dt);
    // The element was updated first, so the distance uses the speed after this step's
    // acceleration.
    m_path.Walk(double(dt) * double(element.GetSpeed()));
    float x = 0.f, y = 0.f;
    m_path.GetPosition(x, y);
    const aVec2 origin = m_room ? m_room->GetPosition() : aVec2(0.f, 0.f);
    // Path points are relative to the room. A sum outside 16 bits wraps: 40000 becomes -25536.
    if (CSpyItem* item = element.GetItem())
        item->SetPosition(int16_t(uint16_t(int32_t(x + origin.x))), int16_t(uint16_t(int32_t(y + origin.y))), false);
    if (element.IsFinished()) {
        element.Hide();
        // The speed reached replaces the next element's own moveSpeed, so during a run only the
        // first element starts from its setting.
        const float speed = element.GetSpeed();
        ++m_index;
        if (m_index < m_items.size()) {
            m_items[m_index]->Show();
            m_items[m_index]->SetSpeed(speed);
        }
    }
    aCurve::PathPoint end;
    // The comparison is exact, so playing stops in the same update that puts the item on the
    // curve's last point.
    if (m_path.GetPointAt(1.f, end) && end.x == x && end.y == y)
        m_playing = false;
}

void CAnimPlayerMulti::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using aSerialize::SerializeValue;
    SerializeValue(unit, m_index);
    SerializeValue(unit, m_spareInt);
    SerializeValue(unit, m_playing);
    SerializeValue(unit, m_spareFloat);
    // The path's state: its size twice, then its bytes.
    std::vector<uint8_t> state;
    uint32_t size = 0;
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD) {
        // The first call, with a null buffer, only asks for the size; the second fills a buffer of
        // that size.
        state.resize(m_path.SaveState(nullptr));
        m_path.SaveState(state.data());
        size = uint32_t(state.size());
    }
    unit.SerializeSize(size);
    uint32_t again = size;
    unit.SerializeSize(again);
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD) {
        // Loading goes by the second size, and this call has to come before the buffer is
        // allocated from it.
        unit.RequireBytes(again);
        state.assign(again, 0);
    }
    unit.SerializeRaw(state.data(), state.size());
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD)
        m_path.LoadState(state.data(), state.size());
    // The number of elements is not saved, so loading relies on the same anims list as saving.
    for (auto& element : m_items)
        aSerialize::SerializeChild(unit, *element);
}
