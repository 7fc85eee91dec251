#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include <string>

class CCompareFigure;

// One correct pairing of the photo comparison: the figure expected in the
// left window, the one in the right window, and the comment's text id.
// Fixed data: nothing is saved.
class CMatchFigures : public CPuzzleControlBase {
public:
    CMatchFigures(CRoomBase* room, const std::string& section);
    virtual ~CMatchFigures();

    void ReadFromIniFile(const std::string& section);
    // The shown figures, left window's first; the order matters.
    bool IsMatch(const CCompareFigure* left, const CCompareFigure* right) const;
    std::string GetTextMsg() const { return m_textMsg; }
    CSpyItem* GetLeftFigure() const { return m_left; }
    CSpyItem* GetRightFigure() const { return m_right; }

private:
    CSpyItem* m_left = nullptr;
    CSpyItem* m_right = nullptr;
    std::string m_textMsg;
};
