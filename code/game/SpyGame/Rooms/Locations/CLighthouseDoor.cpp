/*
 * Runs a door puzzle whose progress is held in which room items are shown. The flyer goes under
 * the door, a screwdriver pushes the key out, a click on the flyer brings both back, and the key
 * then opens the door. Clicks with a carried item go through OnClickWithItem, the flyer's return
 * through OnClick, and whatever neither handles goes to the base class.
 */
#include "game/SpyGame/Rooms/Locations/CLighthouseDoor.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registeredCLighthouseDoor =
    GetRoomClassRegistry().Register(CLighthouseDoor::GetClassStaticName(), &CLighthouseDoor::Create);

} // namespace

std::unique_ptr<CRoomBase> CLighthouseDoor::Create() { return std::make_unique<CLighthouseDoor>(); }

bool CLighthouseDoor::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem)
        return CRoomBase::OnClickWithItem(dt);
    const CSpyItem* carried = m_itemOnCursor;
    if (m_focusedItem->IsName("#M_DOOR") && PuzzleRoom::IsNamed(carried, "FLYER")) {
        // Both the door and the window marker must be shown first; until then the flyer is handled
        // by the base class.
        if (IsItemShown("CLICK_ON_DOOR") && IsItemShown("CLICK_ON_WINDOW")) {
            ShowItem("FLYER_IN", true);
            ReleaseItemOnCursor(true);
            return true;
        }
    } else if (m_focusedItem->IsName("#M_KEYAREA")) {
        // The thin screwdriver slips through after the key; the Hall's one
        // pushes it as well and stays in hand.
        const bool thin = PuzzleRoom::IsNamed(carried, "SCREWDRIVER_CR");
        const bool keyOut = IsItemShown("KEY_FALL");
        if (thin || PuzzleRoom::IsNamed(carried, "SCREWDRIVER_INV2")) {
            // The flyer has to be in place before the key can fall, and KEY_FALL being shown keeps
            // the key from being pushed out twice.
            if (IsItemShown("FLYER_IN") && !keyOut) {
                ShowItem("#M_WINDOW", false);
                ShowMessage(thin ? KeyFallText() : "KEY_PUSHED", true);
                ShowItem("KEY_FALL", true);
                // The flag is true for the thin screwdriver and false for the other.
                ReleaseItemOnCursor(thin);
                return true;
            }
            // Once the key is out, a screwdriver gives no message here and the click goes on to
            // the base class.
            if (!keyOut)
                ShowMessage("NOT_FLYER", true);
        } else if (PuzzleRoom::IsNamed(carried, "LIGHTHOUSE_KEY")) {
            ShowMessage("OPEN_DOOR", true);
            // Hiding both click areas ends the puzzle's steps here, and the item shown next takes
            // their place.
            ShowItem("#M_DOOR", false);
            ShowItem("#M_KEYAREA", false);
            ShowItem("#M_LIGHTHOUSE_HO", true);
            ReleaseItemOnCursor(true);
            return true;
        } else if (PuzzleRoom::IsNamed(carried, "TOOLBOX_KEY")) {
            // There is no return, so the base class still handles this click after the message.
            ShowMessage("BAD_USE", true);
            ShowItem("CLICK_ON_KEYAREA", true);
        }
    }
    return CRoomBase::OnClickWithItem(dt);
}

// Where another screwdriver is: in the bag, still on the Hall's plate, or
// neither.
std::string CLighthouseDoor::KeyFallText()
{
    // The inventory is asked first, so a screwdriver already carried decides the text whatever the
    // Hall's flag says.
    const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    if (inventory && inventory->HasItem("SCREWDRIVER_INV2"))
        return "KEY_FALL_HELD";
    if (m_flags.IsVisible(m_roomsManager, "Hall:Screwdriver"))
        return "KEY_FALL";
    return "KEY_FALL_GONE";
}

bool CLighthouseDoor::OnClick(float dt)
{
    // Before the key has fallen, a click on the flyer is left to the base class.
    if (PuzzleRoom::LeftPressed() && m_focusedItem && m_focusedItem->IsName("FLYER_IN") && IsItemShown("KEY_FALL")) {
        // The flyer comes back with the key on it: both go into the inventory,
        // and the word replaces the one about the key falling.
        m_focusedItem->SetVisible(false);
        if (m_personage) {
            CInventoryInterface& inventory = m_personage->GetInventory();
            inventory.PutItem("LIGHTHOUSE_KEY");
            inventory.PutItem("FLYER");
        }
        if (m_ui)
            m_ui->HideMessage();
        ShowMessage("FLYER_BACK", true);
        return true;
    }
    return CRoomBase::OnClick(dt);
}
