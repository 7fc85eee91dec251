#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>
#include <vector>

// A wrapping carousel of fibre pictures with left and right scroll buttons,
// the fibre's localised name and a print button. Print is reported; the
// owner asks whether the fibre on show is the target.
class CFiberSelection : public CPuzzleControl<CFiberSelectionDelegate> {
public:
    CFiberSelection(CRoomBase* room, const std::string& section);
    virtual ~CFiberSelection();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    void Show();
    void Hide();
    // A press at the mouse position on a scroll or the print button.
    void OnClick();
    void OnClickAt(int x, int y);
    bool IsTargetSelected() const;
    void UpdateView();

    int32_t GetCurrent() const { return m_current; }
    const std::vector<CSpyItem*>& GetFibers() const { return m_fibers; }
    const std::vector<std::string>& GetFiberNames() const { return m_names; }
    CSpyItem* GetTargetFiber() const { return m_target; }
    CSpyItem* GetScrollLeft() const { return m_left; }
    CSpyItem* GetScrollRight() const { return m_right; }
    CSpyItem* GetPrintButton() const { return m_print; }
    CSpyItem* GetNameText() const { return m_nameText; }

private:
    std::vector<CSpyItem*> m_fibers;
    std::vector<std::string> m_names;
    int32_t m_current = 0;
    CSpyItem* m_target = nullptr;
    CSpyItem* m_left = nullptr;
    CSpyItem* m_right = nullptr;
    CSpyItem* m_print = nullptr;
    CSpyItem* m_nameText = nullptr;
};
