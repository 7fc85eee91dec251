/*
 * Runs a bench room in which clicks open drawers and carried tools work on what the drawers show.
 * AfterLoadInit reads the drawer lists from the settings and must run before Reset or OnClick can
 * act on them. No separate open flag is kept: a drawer's state is just which of its items are
 * visible. Both click handlers hand over to CRoomBase unless a tool has been used up on the
 * bottom.
 */
#include "game/SpyGame/Rooms/MiniGames/SawMillBench.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"

#include <algorithm>
#include <string>

namespace {

// The constant exists for its initialiser, which registers the class by name during static
// initialisation.
const bool registeredSawMillBench = GetRoomClassRegistry().Register(SawMillBench::GetClassStaticName(), &SawMillBench::Create);

} // namespace

std::unique_ptr<CRoomBase> SawMillBench::Create() { return std::make_unique<SawMillBench>(); }

// Flag 2 is the solve-button flag that PuzzleRoom::OfferSolveButton also writes; the room starts
// with it off.
SawMillBench::SawMillBench() { m_roomFlags[2] = 0; }

SawMillBench::~SawMillBench() = default;

// The names of the current section's key that are items of the room.
std::vector<CSpyItem*> SawMillBench::Items(const std::string& key)
{
    std::vector<std::string> names;
    m_extSettings.GetList(names, key);
    std::vector<CSpyItem*> items;
    for (const std::string& name : names)
        if (CSpyItem* item = FindItem(name))
            items.push_back(item);
    return items;
}

void SawMillBench::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    // Cleared first so that a second call does not add every drawer twice.
    m_drawers.clear();
    // SelectSection also makes the section current, which Items relies on when it reads its key.
    // Numbering starts at 1 and stops at the first missing section, so [Driver1] becomes index 0.
    for (int n = 1; m_extSettings.SelectSection("Driver" + std::to_string(n)); ++n) {
        Drawer drawer;
        drawer.itemsOpen = Items("ItemsOpen");
        drawer.itemsClose = Items("ItemsClose");
        m_drawers.push_back(std::move(drawer));
    }
    m_variant = m_items.HasItem("7INV");
}

void SawMillBench::Reset()
{
    CRoomBase::Reset();
    // Closed items are shown before open ones are hidden, so an item in both lists of a drawer
    // ends up hidden here, but visible after OnClick opens that drawer.
    for (const Drawer& drawer : m_drawers) {
        for (CSpyItem* item : drawer.itemsClose)
            item->SetVisible(true);
        for (CSpyItem* item : drawer.itemsOpen)
            item->SetVisible(false);
    }
}

bool SawMillBench::OnClick(float dt)
{
    if (PuzzleRoom::LeftPressed() && m_focusedItem) {
        for (size_t i = 0; i < m_drawers.size(); ++i) {
            // Index 2 is [Driver3]; in the variant a click on it matches no drawer and falls
            // through to the base class.
            if (m_variant && i == 2)
                continue;
            const Drawer& drawer = m_drawers[i];
            // Only items of the closed look open a drawer. They are hidden on opening, and nothing
            // in this class shows them again except Reset.
            if (std::find(drawer.itemsClose.begin(), drawer.itemsClose.end(), m_focusedItem) ==
                drawer.itemsClose.end())
                continue;
            PuzzleRoom::PlaySound(GetSound("sawmill_table_boxes"));
            for (CSpyItem* item : drawer.itemsClose)
                item->SetVisible(false);
            for (CSpyItem* item : drawer.itemsOpen)
                item->SetVisible(true);
            if (!m_variant)
                ShowMessage("MSG_OPEN_" + std::to_string(i + 1), true); // each drawer its own word
            // Returning here limits a click to one drawer, the first whose closed list holds the
            // focused item.
            return CRoomBase::OnClick(dt);
        }
        // A bare hand on the note or the false bottom is told what they want.
        if (!m_variant && PuzzleRoom::IsNamed(m_focusedItem, "NOTE"))
            ShowMessage("MSG_NOTE", true);
        else if (!m_variant && PuzzleRoom::IsNamed(m_focusedItem, "BOTTOM"))
            ShowMessage("MSG_BOTTOM_BY_HAND", true);
        else if (!m_variant && PuzzleRoom::IsNamed(m_focusedItem, "HOLLOW"))
            ShowMessage("MSG_HOLLOW", true);
    }
    return CRoomBase::OnClick(dt);
}

bool SawMillBench::OnClickWithItem(float dt)
{
    // The variant, a missing press and a press on nothing all get the base handling alone.
    if (m_variant || !PuzzleRoom::LeftPressed() || !m_focusedItem)
        return CRoomBase::OnClickWithItem(dt);
    const bool openDrawer =
        PuzzleRoom::IsNamed(m_focusedItem, "DRIVER_OPEN1") || PuzzleRoom::IsNamed(m_focusedItem, "DRIVER_OPEN2");
    const bool bottom = PuzzleRoom::IsNamed(m_focusedItem, "BOTTOM");
    if (PuzzleRoom::IsNamed(m_itemOnCursor, "PENCIL_MILL")) {
        if (PuzzleRoom::IsNamed(m_focusedItem, "NOTE"))
            ShowMessage("MSG_PENCIL_ON_NOTE", true);
        else if (openDrawer)
            ShowMessage("MSG_PENCIL_ON_1OR2_OPEN", true);
        else if (bottom) {
            // The pencil changes no item's visibility and leaves no record here, so the awl works
            // on the bottom whether or not the pencil was tried.
            ShowMessage("MSG_PENCIL_ON_3_OPEN", true);
            ReleaseItemOnCursor(true);
            PuzzleRoom::PlaySound(GetSound("sawmill_pencil_use_crack"));
            // True is returned without calling the base class, as the tool has been dealt with;
            // the branches that only show a message go on to the base handling.
            return true;
        }
    } else if (PuzzleRoom::IsNamed(m_itemOnCursor, "AWLI")) {
        if (openDrawer)
            ShowMessage("MSG_PENCIL_ON_1OR2_OPEN", true);
        else if (bottom) {
            ShowMessage("MSG_AWL_ON_3_OPEN", true);
            // Once hidden, the bottom gives way to HOLLOW, which has its own message in OnClick.
            m_focusedItem->SetVisible(false);
            // What lay under it shows, and the bench is done.
            ShowItem("HOLLOW", true);
            ShowItem("ALL_DONE", true);
            ReleaseItemOnCursor(true);
            PuzzleRoom::PlaySound(GetSound("sawmill_awl_use"));
            return true;
        }
    }
    return CRoomBase::OnClickWithItem(dt);
}

void SawMillBench::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // Only base class data is saved: the drawer lists and the variant mark are worked out again in
    // AfterLoadInit.
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
}
