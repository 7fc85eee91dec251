/*
 * Fills one frame with at most one of several enlarged figures. Loading builds and owns a figure
 * for each listed name and hides everything. ShowFigure then picks the figure that belongs to an
 * item, and GetShownFigure finds it again from the visibility of the items, as no index is stored.
 * The matched flag is only kept and saved here; nothing in this class acts on it.
 */
#include "game/SpyGame/puzzles/CCompareWindow.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_string.h"

CCompareWindow::CCompareWindow(CRoomBase* room, const std::string& section) : CPuzzleControlBase(room)
{
    ReadFromIniFile(section);
}

CCompareWindow::~CCompareWindow() = default;

void CCompareWindow::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    const std::string window = options->GetValue("windowItem");
    if (m_room->GetItemManager()->HasItem(window))
        m_window = FindItem(window);
    if (m_window)
        m_window->SetVisible(false);
    // Each figure reads its own section: read the list before it moves.
    std::vector<std::string> names;
    a_split(options->GetValue("items"), ", ", names);
    for (const std::string& name : names) {
        auto figure = std::make_unique<CCompareFigure>(m_room, name);
        figure->SetVisible(false);
        m_figures.push_back(std::move(figure));
    }
}

void CCompareWindow::Hide()
{
    if (m_window)
        m_window->SetVisible(false);
    for (auto& figure : m_figures)
        figure->SetVisible(false);
}

CCompareFigure* CCompareWindow::GetShownFigure() const
{
    for (const auto& figure : m_figures)
        if (figure->IsShown())
            return figure.get();
    return nullptr;
}

void CCompareWindow::ShowFigure(CSpyItem* figureItem)
{
    if (m_window)
        m_window->SetVisible(true);
    if (!figureItem)
        return;
    // If two figures share an item, the first one wins. Without a match this stays null and equals
    // no figure, so the second loop hides them all.
    const CCompareFigure* wanted = nullptr;
    for (const auto& figure : m_figures)
        if (figure->GetFigureItem() == figureItem) {
            wanted = figure.get();
            break;
        }
    for (auto& figure : m_figures)
        figure->SetVisible(figure.get() == wanted);
}

void CCompareWindow::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeValue(unit, m_matched);
    // No count is written, so the loading side must already have built the same figures in the
    // same order.
    for (auto& figure : m_figures)
        aSerialize::SerializeChild(unit, *figure);
}
