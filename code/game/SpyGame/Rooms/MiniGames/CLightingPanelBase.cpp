/*
 * Builds, arranges, draws and saves the panel that two rooms have in common. Two numberings run
 * through it: a column number, which fixes a column's switches and clamp, and a place, which is
 * where the column stands on screen; the shared order maps places to columns. Items must be read
 * and controls built before ApplyColumnOrder, since it moves what exists at that moment. Lit
 * columns are worked out from switches and clamps when asked, while highlights keep the last
 * answer in their user data until UpdateClampHighlight is called again.
 */
#include "CLightingPanelBase.h"

#include "RoomHelpers.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <numeric>

std::vector<uint32_t> g_lightingPanelColumnOrder;

// An item's position in its list becomes its index, which the column order refers to. Names
// without an item are skipped, so the ones after them move up by one.
void CLightingPanelBase::ReadPanelItems()
{
    for (auto [section, items] : {std::pair{"Numbers", &m_numberItems}, std::pair{"HighlightedClamps", &m_highlights}}) {
        items->clear();
        std::vector<std::string> names;
        m_settings.GetSectionList(names, section, "items");
        for (const std::string& name : names)
            if (CSpyItem* item = FindItem(name))
                items->push_back(item);
    }
    // Starts the highlights unlit; RenderHighlights draws an item when this text is "1".
    for (CSpyItem* item : m_highlights)
        item->SetUserData("0");
}

// Replacing the managers destroys the old ones with their progress, so pointers taken from
// GetScrews or GetWires before this call are no longer valid. The new ones need their delegates
// set again.
void CLightingPanelBase::RebuildControls(CScrewsManagerDelegate* screws, CWiresClampsManagerDelegate* wires)
{
    m_screws = std::make_unique<CScrewsManager>(this, "ScrewsData");
    m_screws->SetDelegate(screws);
    m_wires = std::make_unique<CWiresClampsManager>(this, "WiresClamps");
    m_wires->SetDelegate(wires);
}

void CLightingPanelBase::CreateTouchSwitches(CTouchSwitchControlDelegate* delegate)
{
    m_switches.clear();
    // The order of the two kinds fixes the indexes: with seven sections of each, "State1" is
    // switch 0 and "Watt1" is switch 7. Code that adds Columns to reach the watt switch depends on
    // exactly seven state switches coming first.
    for (const char* kind : {"State", "Watt"}) {
        const std::string states = std::string(kind) + "_PossibleStates";
        for (const std::string& section : PuzzleRoom::NumberedSections(m_settings, (std::string(kind) + "%d").c_str(), 1)) {
            auto control = std::make_unique<CTouchSwitchControl>(this, states, section);
            control->SetDelegate(delegate);
            m_switches.push_back(std::move(control));
        }
    }
}

CSpyItem* CLightingPanelBase::SwitchItem(size_t index) const
{
    // An index past the end gives null, which MoveTo ignores, so an order longer than the list of
    // switches does no harm.
    return index < m_switches.size() ? m_switches[index]->GetItem() : nullptr;
}

void CLightingPanelBase::MoveTo(CSpyItem* moved, const CSpyItem* place)
{
    // The target is the other item's initial position, not its current one. Moves therefore do not
    // build on each other, and applying an order twice gives the same picture.
    if (moved && place)
        moved->SetPosition(place->GetInitialPosition(), false);
}

// Entry i names the column that goes to place i. With an order starting 2, 0, 1, number item 2
// moves to where item 0 began, and switches 2 and 9 move to where switches 0 and 7 began.
void CLightingPanelBase::ApplyColumnOrder()
{
    const std::vector<uint32_t>& order = g_lightingPanelColumnOrder;
    for (size_t i = 0; i < m_numberItems.size() && i < order.size(); ++i)
        if (order[i] < m_numberItems.size())
            MoveTo(m_numberItems[order[i]], m_numberItems[i]);
    for (size_t i = 0; i < order.size(); ++i)
        MoveTo(SwitchItem(order[i]), SwitchItem(i));
    for (size_t i = 0; i < order.size(); ++i)
        MoveTo(SwitchItem(size_t(order[i]) + Columns), SwitchItem(i + Columns));
    if (m_wires)
        m_wires->ArrangeClamps(std::vector<int32_t>(order.begin(), order.end()));
}

bool CLightingPanelBase::IsColumnLit(uint32_t column) const
{
    // The remainder lets a watt switch's index stand for its column. The one size test on the watt
    // index also covers the state switch, whose index is smaller by seven.
    column %= Columns;
    const size_t watt = size_t(column) + Columns;
    return m_wires && watt < m_switches.size() && m_switches[column]->IsInTargetState() &&
           m_switches[watt]->IsInTargetState() && m_wires->IsClampRight(int32_t(column));
}

void CLightingPanelBase::UpdateClampHighlight(uint32_t column)
{
    column %= Columns;
    if (column >= m_highlights.size())
        return;
    const std::vector<uint32_t>& order = g_lightingPanelColumnOrder;
    // Highlights belong to places, so the column has to be looked up in the order: with 2, 0, 1 at
    // its start, column 0 is found at place 1 and sets highlight 1. An empty order finds nothing
    // and changes nothing.
    const auto place = std::find(order.begin(), order.end(), column);
    if (place == order.end() || size_t(place - order.begin()) >= m_highlights.size())
        return;
    m_highlights[size_t(place - order.begin())]->SetUserData(IsColumnLit(column) ? "1" : "0");
}

void CLightingPanelBase::RenderHighlights()
{
    for (CSpyItem* item : m_highlights)
        if (item->GetUserData() == "1")
            item->DrawAt(item->GetPosition(), 0xFFFFFFFF);
}

void CLightingPanelBase::RenderPanel()
{
    if (!Visible("LID")) {
        if (m_wires)
            m_wires->Render();
        for (const auto& control : m_switches)
            control->Render();
    } else if (m_screws) {
        m_screws->Render();
    }
}

void CLightingPanelBase::SerializeColumnOrder(aSerialize::aSerializeUnit& unit)
{
    std::vector<uint32_t>& order = g_lightingPanelColumnOrder;
    aSerialize::SerializeIntVector(unit, order);
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD)
        return;
    // Sorting a copy and comparing it with 0, 1, 2 and so on finds duplicates, gaps, large values
    // and a wrong length in one test. For three columns, 2, 0, 1 passes and 0, 0, 2 fails. The
    // number items must have been read before a load, because their count sets the expected
    // length.
    std::vector<uint32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<uint32_t> identity(m_numberItems.size());
    std::iota(identity.begin(), identity.end(), 0u);
    if (sorted != identity) {
        a_log("%s: the saved column order is not an order of its %zu columns; the columns stay at their places",
              GetClassName().c_str(), identity.size());
        order = identity;
    }
}

bool CLightingPanelBase::Visible(const char* name)
{
    // A missing item counts as not visible, so a room without a "LID" is treated as open.
    CSpyItem* item = FindItem(name);
    return item && item->IsVisible();
}

void CLightingPanelBase::Show(const char* name, bool visible) { ShowItem(name, visible); }

bool CLightingPanelBase::Holds(const std::string& inventoryItem) const
{
    return m_personage && m_personage->GetInventory().HasItem(inventoryItem);
}

bool CLightingPanelBase::HoldsScrewdriver() const
{
    const std::string screwdriver = m_screws ? m_screws->GetScrewDriver() : std::string();
    if (screwdriver.empty())
        return false;
    return Holds(screwdriver) || (m_itemOnCursor && m_itemOnCursor->IsName(screwdriver));
}

void CLightingPanelBase::SayWhereAScrewdriverIs(const std::string& line)
{
    // The line replaces an entry line and is not added to silence: with no entry word set, nothing
    // is said. Both panels call this after the base class's Entry.
    if (m_entryWord.empty() || !Visible("LID") || HoldsScrewdriver())
        return;
    m_entryWord = line;
    ShowMessage(m_entryWord, true);
}

CTouchSwitchControl* CLightingPanelBase::FindSwitchAt(float x, float y) const
{
    // Where touch areas overlap, the lower index wins, so state switches come before watt
    // switches.
    for (const auto& control : m_switches)
        if (control->HitTest(x, y))
            return control.get();
    return nullptr;
}

uint32_t CLightingPanelBase::GetSwitchIndex(const CTouchSwitchControl* control) const
{
    for (size_t i = 0; i < m_switches.size(); ++i)
        if (m_switches[i].get() == control)
            return uint32_t(i);
    // Stands for a control that is not in the list.
    return UINT32_MAX;
}
