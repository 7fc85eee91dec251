/*
 * Runs the rack's presses: it decides what a carried or clicked item does and moves labels between
 * cursor, tubes and table. With an item in hand, OnClick offers the press to the tubes, and the
 * one that is hit calls back into OnTubeClicked and then OnItemAppliedToTube, where the work is
 * done. The result returns through m_handled, and m_heldLabel carries the tube's former label from
 * the first callback to the second. Empty-hand presses are dealt with in OnClick itself, once all
 * tubes are filled.
 */
#include "game/SpyGame/puzzles/CTubeManager.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>

CTubeManager::CTubeManager(CRoomBase* room, const std::string& section) : CPuzzleControl(room)
{
    ReadFromIniFile(section);
}

CTubeManager::~CTubeManager() = default;

void CTubeManager::ReadFromIniFile(const std::string& section)
{
    if (aOptionsFile* options = SelectSection(section)) {
        std::vector<std::string> labels, tubes;
        options->GetList(labels, "labels");
        CSpyItemManager* items = m_room->GetItemManager();
        for (const std::string& name : labels)
            if (items->HasItem(name))
                if (CSpyItem* label = FindItem(name))
                    m_labels.push_back(label);
        m_pipette = ItemOfKey(*options, "pipetka");
        options->GetList(tubes, "tubes");
        for (const std::string& name : tubes) {
            m_tubes.push_back(std::make_unique<CTube>(m_room, name));
            // The tubes report their presses here; without this link OnClick would see none of
            // them as handled.
            m_tubes.back()->SetDelegate(this);
        }
    }
    // The rack is set up in reverse: tube t stands where tube N-1-t started.
    std::vector<aVec2> starts;
    // The starting points are gathered before any tube moves, as the moves would overwrite
    // positions still needed.
    for (const auto& tube : m_tubes)
        starts.push_back(tube->GetPosition());
    for (size_t t = 0; t < m_tubes.size(); ++t) {
        // Of four tubes, tube 0 goes to the start of tube 3 and gets place 4, and tube 3 goes to
        // the start of tube 0 and gets place 1. Places count from 1.
        const size_t from = starts.size() - 1 - t;
        m_tubes[t]->MoveTo(starts[from]);
        m_tubes[t]->SetPlace(int32_t(from) + 1);
    }
}

CSpyItem* CTubeManager::TableCopy(const CSpyItem* label) const
{
    return label ? FindItem(label->GetName() + "_TABLE") : nullptr;
}

bool CTubeManager::OnClick(CSpyItem* carried, CSpyItem* clicked)
{
    // Cleared for this press; OnItemAppliedToTube sets it during the loop over the tubes below.
    m_handled = 0;
    if (carried && IsLabel(carried) && clicked && clicked->GetName() == "#M_TABLE") {
        // A label picked from a tube is still recorded there, so the record is cleared now that it
        // lies on the table.
        if (CTube* tube = FindTubeWithLabel(carried))
            tube->AttachLabel(nullptr);
        m_room->ReleaseItemOnCursor(false);
        if (CSpyItem* copy = TableCopy(carried))
            copy->SetVisible(true);
        return true;
    }
    if (carried) {
        // Each tube tests the mouse position itself, so the clicked item isn't needed here.
        for (const auto& tube : m_tubes)
            tube->OnClick(carried);
        return m_handled != 0;
    }
    if (!AreAllTubesColored())
        return false;
    // Once the rack is filled every empty-hand press is taken, on nothing too.
    if (!clicked)
        return true;
    if (IsLabel(clicked)) {
        // The tube keeps the label recorded until it is put down elsewhere.
        clicked->SetVisible(false);
        m_room->SetItemOnCursor(clicked, nullptr, nullptr, false);
        Tell([&](CTubeManagerDelegate& d) { d.OnLabelPicked(this); });
        return true;
    }
    // The table copy is a separate item: pressing "X_TABLE" hides the copy and puts label "X"
    // itself on the cursor.
    for (CSpyItem* label : m_labels) {
        if (clicked->GetName() != label->GetName() + "_TABLE")
            continue;
        clicked->SetVisible(false);
        m_room->SetItemOnCursor(label, nullptr, nullptr, false);
        Tell([&](CTubeManagerDelegate& d) { d.OnLabelPicked(this); });
        break;
    }
    return true;
}

void CTubeManager::OnTubeClicked(CTube* tube, CSpyItem* carried)
{
    // When a label is dropped back on its own tube, this is the carried label itself; the second
    // callback then just hangs it again.
    if (IsLabel(carried))
        m_heldLabel = tube->GetLabel();
}

void CTubeManager::OnItemAppliedToTube(CTube* tube, CSpyItem* carried)
{
    if (m_pipette && carried == m_pipette) {
        tube->ShowChemical();
        if (AreAllTubesColored())
            Tell([&](CTubeManagerDelegate& d) { d.OnAllTubesColored(this); });
    } else if (IsLabel(carried)) {
        // Looked up before the label is attached, while the tube it came from is still the one
        // that records it.
        CTube* previous = FindTubeWithLabel(carried);
        m_room->SetItemOnCursor(nullptr, nullptr, nullptr, false);
        tube->AttachLabel(carried);
        // A label brought from another tube changes places: with X from tube A dropped on tube B
        // holding Y, A receives Y. If B was bare, A's record is cleared instead.
        if (previous && previous != tube) {
            previous->AttachLabel(m_heldLabel);
        } else if (!previous && m_heldLabel) {
            // A label brought from the table has no tube to send the old one to, so the old one
            // goes onto the cursor, which was emptied above.
            m_heldLabel->SetVisible(false);
            m_room->SetItemOnCursor(m_heldLabel, nullptr, nullptr, false);
        }
        m_heldLabel = nullptr;
        Tell([&](CTubeManagerDelegate& d) { d.OnLabelAttached(this, tube); });
        if (GetDelegate() && AreAllLabelsRight()) {
            for (CSpyItem* label : m_labels)
                label->SetCursorName("default");
            Tell([&](CTubeManagerDelegate& d) { d.OnAllLabelsRight(this); });
        }
    }
    // Set for whatever was carried, so an item that is neither pipette nor label also counts as
    // taken when used on a tube.
    m_handled = 1;
}

bool CTubeManager::AreAllTubesColored() const
{
    return std::all_of(m_tubes.begin(), m_tubes.end(), [](const auto& tube) { return tube->HasChemical(); });
}

bool CTubeManager::AreAllLabelsRight() const
{
    return std::all_of(m_tubes.begin(), m_tubes.end(), [](const auto& tube) { return tube->HasRightLabel(); });
}

int32_t CTubeManager::GetTubePlace(const CSpyItem* item) const
{
    for (const auto& tube : m_tubes)
        if (item && tube->GetTubeItem() == item)
            return tube->GetPlace();
    // Also the answer for a null item.
    return -1;
}

bool CTubeManager::IsLabel(const CSpyItem* item) const
{
    return item && std::find(m_labels.begin(), m_labels.end(), item) != m_labels.end();
}

CTube* CTubeManager::FindTubeWithLabel(const CSpyItem* item) const
{
    if (!item)
        return nullptr;
    for (const auto& tube : m_tubes)
        if (tube->GetLabel() == item)
            return tube.get();
    return nullptr;
}

void CTubeManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    // No count is written here, so loading relies on the same tubes having been built from the ini
    // section, in the same order.
    for (auto& tube : m_tubes)
        SerializeChild(unit, *tube);
    std::string held = m_heldLabel ? m_heldLabel->GetName() : std::string();
    SerializeString(unit, held);
    if (unit.mode == aSerializeUnit::MODE_LOAD)
        m_heldLabel = FindItem(held);
    SerializeValue(unit, m_handled);
}
