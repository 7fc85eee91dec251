#pragma once
#include "game/SpyGame/puzzles/CCompareFigure.h"
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A compare window: a frame item and the figures that may appear in it, one
// at a time. Hidden with all its figures after construction.
class CCompareWindow : public CPuzzleControlBase {
public:
    CCompareWindow(CRoomBase* room, const std::string& section);
    virtual ~CCompareWindow();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    void SetMatched() { m_matched = true; }
    void ClearMatched() { m_matched = false; }
    bool IsMatched() const { return m_matched; }
    void Hide();
    // The first figure in list order that is shown, or none.
    CCompareFigure* GetShownFigure() const;
    // The window shown with exactly the figure of that item (its parts still
    // hidden); an item of no figure hides them all, none changes no figure.
    void ShowFigure(CSpyItem* figureItem);

    CSpyItem* GetWindowItem() const { return m_window; }
    const std::vector<std::unique_ptr<CCompareFigure>>& GetFigures() const { return m_figures; }

private:
    CSpyItem* m_window = nullptr;
    std::vector<std::unique_ptr<CCompareFigure>> m_figures;
    bool m_matched = false;
};
