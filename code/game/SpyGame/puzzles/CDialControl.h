#pragma once
#include "game/SpyGame/puzzles/CDialCell.h"
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A number dial of digit wheels, the first cell being the units. The owner
// passes clicks and reads the value when it needs it.
class CDialControl : public CDialCellDelegate, public CPuzzleControl<CDialControlDelegate> {
public:
    CDialControl(CRoomBase* room, const std::string& section);
    // Reports the dial's value to the delegate; nothing calls it today.
    void OnDialCellChanged(int32_t a, int32_t b) override;
    virtual ~CDialControl();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    void OnClick(float x, float y);
    int32_t GetValue() const;
    // The last decimal digits of the value, units first; the sign is dropped.
    void SetValue(int32_t value);
    const std::vector<std::unique_ptr<CDialCell>>& GetCells() const { return m_cells; }

private:
    std::vector<std::unique_ptr<CDialCell>> m_cells;
};
