#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>
#include <vector>

struct aVec2;

// An enlarged figure of a compare window: its picture item and its details
// (part items), hidden until a scan line passes over them. The figure's
// section has its name.
class CCompareFigure : public CPuzzleControlBase {
public:
    CCompareFigure(CRoomBase* room, const std::string& name);
    virtual ~CCompareFigure();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& name);
    bool IsShown() const;
    // Hiding hides the parts too; showing leaves them hidden.
    void SetVisible(bool visible);
    // Shows every part whose top lies above the point's y; hides none.
    void RevealUpTo(const aVec2& point);
    CSpyItem* GetFigureItem() const { return m_figure; }
    const std::vector<CSpyItem*>& GetParts() const { return m_parts; }

private:
    CSpyItem* m_figure = nullptr;
    std::vector<CSpyItem*> m_parts;
    std::vector<int32_t> m_values; // kept for the save's sake, never filled
};
