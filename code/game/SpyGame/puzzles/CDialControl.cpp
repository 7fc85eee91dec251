/*
 * Builds a number dial from the digit cells named in the options and converts between those cells
 * and one integer. A click goes to every cell, and each decides by its own hit test whether to
 * turn. The value is not stored: GetValue computes it from the cells on each call.
 */
#include "game/SpyGame/puzzles/CDialControl.h"

#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"

#include <cstdlib>

CDialControl::CDialControl(CRoomBase* room, const std::string& section) : CPuzzleControl(room)
{
    ReadFromIniFile(section);
}

CDialControl::~CDialControl() = default;

void CDialControl::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    // The first missing key or item ends the list, so a gap cuts off all later cells.
    for (int n = 1;; ++n) {
        const std::string key = "Dial" + std::to_string(n);
        if (!options->HasKey(key))
            break;
        CSpyItem* item = FindItem(options->GetValue(key));
        if (!item)
            break;
        m_cells.push_back(std::make_unique<CDialCell>(m_room, item));
    }
    // Must follow the loop, as it writes into the cells.
    SetValue(std::atoi(options->GetValue("InitialValue").c_str()));
}

void CDialControl::OnClick(float x, float y)
{
    for (auto& cell : m_cells)
        cell->OnClick(x, y);
}

int32_t CDialControl::GetValue() const
{
    // Wrapping sums: a dial of more than nine cells cannot overflow.
    uint32_t value = 0, power = 1;
    for (const auto& cell : m_cells) {
        // Cells 3, 2, 1 give 3 + 20 + 100 = 123.
        value += uint32_t(cell->GetDigit()) * power;
        power *= 10u;
    }
    return static_cast<int32_t>(value);
}

void CDialControl::SetValue(int32_t value)
{
    // Widening first lets the smallest int32_t be negated. With three cells, 1234 sets 4, 3, 2.
    int64_t rest = value < 0 ? -int64_t(value) : int64_t(value);
    for (auto& cell : m_cells) {
        cell->SetDigit(int32_t(rest % 10));
        rest /= 10;
    }
}

void CDialControl::OnDialCellChanged(int32_t, int32_t)
{
    Tell([&](CDialControlDelegate& d) { d.OnDialValueChanged(this, GetValue()); });
}

void CDialControl::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    for (auto& cell : m_cells)
        aSerialize::SerializeChild(unit, *cell);
}
