/*
 * Adds help texts to the saw mill yard and lets the hand saw cut the logs. Both click handlers let
 * the base class act first and then react only to a left click on the log block. What they say
 * depends on flags read from the fuse box and cemetery rooms and on whether LOGS_CUT is shown, so
 * the room holds no progress of its own. OnHint walks through the same conditions.
 */
#include "game/SpyGame/Rooms/Locations/CSawMillExterior.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registeredCSawMillExterior =
    GetRoomClassRegistry().Register(CSawMillExterior::GetClassStaticName(), &CSawMillExterior::Create);

const std::string LogBlock = "#M_LOG_BLOCK";
const std::string Saw = "HAND_SAW";
const std::string FuseBoxEntered = "FuseBox:WAS_ENTER";
const std::string CemeteryDone = "HillcrestCemetery:ALL_DONE";
const std::string PowerBack = "FuseBox:ALL_DONE";
const std::string LogsCut = "LOGS_CUT";

} // namespace

std::unique_ptr<CRoomBase> CSawMillExterior::Create() { return std::make_unique<CSawMillExterior>(); }

CSawMillExterior::CSawMillExterior()
{
    // The first lines name what waits here: the logs for the saw, the clothes
    // on the line.
    NameStep("mira_sawmill_logs_first", [this] { return IsItemShown(LogsCut); });
    // All three clothes must be gone from the line. An item missing from the scene counts as not
    // done, so the step does not end by mistake.
    NameStep("mira_sawmill_yard_first", [this] {
        for (const char* clothes : {"Pants", "Shirt", "Shoes"})
            if (!FindItem(clothes) || IsItemShown(clothes))
                return false;
        return true;
    });
}

bool CSawMillExterior::OnClickWithItem(float dt)
{
    const bool handled = CRoomBase::OnClickWithItem(dt);
    // Cursor and focus are read after the base class has run, so they are whatever its handling
    // left.
    if (!PuzzleRoom::LeftPressed() || !PuzzleRoom::IsNamed(m_itemOnCursor, Saw) ||
        !PuzzleRoom::IsNamed(GetFocusedItem(), LogBlock))
        return handled;
    // The FindItem test covers a scene without LOGS_CUT, where the saw would be used up with
    // nothing to show for it. Here the method returns true itself, while the message below leaves
    // the base class's answer as it was.
    if (m_flags.IsVisible(m_roomsManager, PowerBack) && FindItem(LogsCut) && !IsItemShown(LogsCut)) {
        ShowItem(LogsCut, true);
        ReleaseItemOnCursor(true);
        ShowMessage("MSG_LOGS_CUT", true);
        return true;
    }
    ShowMessage(m_flags.IsVisible(m_roomsManager, FuseBoxEntered) ? "MSG_USE_SAW_AFTER_BOX" : "MSG_USE_SAW_BEFORE_BOX",
                true);
    return handled;
}

bool CSawMillExterior::OnClick(float dt)
{
    const bool handled = CRoomBase::OnClick(dt);
    if (!PuzzleRoom::LeftPressed() || !PuzzleRoom::IsNamed(GetFocusedItem(), LogBlock))
        return handled;
    // Before the cemetery is done the log says only that; a missing flag counts as done.
    if (m_flags.Read(m_roomsManager, CemeteryDone) == CItemFlags::Hidden) {
        ShowMessage("MSG_LOG_NOT_YET", true);
        return handled;
    }
    const bool fuseBox = m_flags.IsVisible(m_roomsManager, FuseBoxEntered);
    CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    // The order matters: finished logs come first, then the fuse box, then the saw. A player with
    // the saw who has not been to the fuse box is therefore sent there first.
    if (IsItemShown(LogsCut))
        ShowMessage("MSG_LOGS_DONE", true);
    else if (!fuseBox)
        ShowMessage("MSG_LOG_BEFORE_FUSE_BOX", true);
    else if (!inventory || !inventory->HasItem(Saw))
        ShowMessage("MSG_LOG_AFTER_FUSE_BOX_WITHOUT_SAW", true);
    else // the saw in the bag: what it still waits for, or that it can go to work
        ShowMessage(m_flags.IsVisible(m_roomsManager, PowerBack) ? "MSG_LOG_SAW_CARRIED" : "MSG_USE_SAW_AFTER_BOX", true);
    return handled;
}

bool CSawMillExterior::OnHint()
{
    const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    const char* key = "HINT_LOGS_SAW";
    // With the power still off, the hint depends on whether the fuse box was entered:
    // HINT_LOGS_FUSES if so, HINT_LOGS_FUSE_BOX if not. The starting value is left when the power
    // is back and the saw is carried.
    if (IsItemShown(LogsCut))
        key = "HINT_LOGS_DONE";
    else if (!m_flags.IsVisible(m_roomsManager, PowerBack))
        key = m_flags.IsVisible(m_roomsManager, FuseBoxEntered) ? "HINT_LOGS_FUSES" : "HINT_LOGS_FUSE_BOX";
    else if (!inventory || !inventory->HasItem(Saw))
        key = "HINT_LOGS_BENCH";
    ShowMessage(key, true);
    // False keeps the standard hint from running after this one.
    return false;
}
