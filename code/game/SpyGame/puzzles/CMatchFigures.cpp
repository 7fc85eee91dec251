/*
 * Reads one pair of room items and a text id from a settings section, then tests two shown figures
 * against that pair by comparing item pointers.
 */
#include "game/SpyGame/puzzles/CMatchFigures.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/puzzles/CCompareFigure.h"

#include "umbr/kernel/aOptionsFile.h"

CMatchFigures::CMatchFigures(CRoomBase* room, const std::string& section) : CPuzzleControlBase(room)
{
    ReadFromIniFile(section);
}

CMatchFigures::~CMatchFigures() = default;

void CMatchFigures::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    CSpyItemManager* items = m_room->GetItemManager();
    const std::string left = options->GetValue("leftFigure");
    if (items->HasItem(left))
        m_left = FindItem(left);
    const std::string right = options->GetValue("rightFigure");
    if (items->HasItem(right))
        m_right = FindItem(right);
    m_textMsg = options->GetValue("textMsg");
    // An incomplete pairing never matches.
    if (!m_left || !m_right) {
        // Both sides go together with the text, so the getters give a whole pair or none.
        m_left = m_right = nullptr;
        m_textMsg.clear();
    }
}

bool CMatchFigures::IsMatch(const CCompareFigure* left, const CCompareFigure* right) const
{
    if (!left || !right || !m_left || !m_right)
        return false;
    // The check above also keeps a figure without an item from equalling an unset side.
    return left->GetFigureItem() == m_left && right->GetFigureItem() == m_right;
}
