/*
 * Takes a player through unscrewing a patch, lifting it off and picking the fibres behind it.
 * OnScrewRemoved shows SCREWS_REMOVED after the last screw; OnClick needs that item visible before
 * it hides the patch, and FinishPickItem shows FINISHED when the fibres are taken. The mechanic's
 * shop has a patch item of its own, which HideShopPatch hides so that both rooms agree.
 */
#include "game/SpyGame/Rooms/MiniGames/CHolePatched.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/sound/aSerializeSound.h"

namespace {

const bool registeredCHolePatched = GetRoomClassRegistry().Register(CHolePatched::GetClassStaticName(), &CHolePatched::Create);

// Room and item joined by a colon, the form CItemFlags::Find splits.
const char* const ShopPatch = "MechanicsShop:HOLE_PATCH";

} // namespace

std::unique_ptr<CRoomBase> CHolePatched::Create() { return std::make_unique<CHolePatched>(); }

void CHolePatched::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // Base, screws and sound follow one another in the save; reordering them would break loading.
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    SerializeScrews(unit);
    aSerialize::SerializeSound(unit, m_soundHoleOpening);
}

void CHolePatched::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    m_soundHoleOpening = GetSound("hole_opening");
}

void CHolePatched::HideShopPatch()
{
    // When the shop or its item cannot be found, Find gives null and the rest of the step still
    // goes through.
    if (CSpyItem* patch = m_flags.Find(m_roomsManager, ShopPatch))
        patch->SetVisible(false);
}

void CHolePatched::FinishPickItem()
{
    // Tested before the base call, while the picked item is sure to be the one just taken.
    if (PuzzleRoom::IsNamed(GetPickedItem(), "FIBERS"))
        ShowItem("FINISHED", true);
    CRoomBase::FinishPickItem();
}

void CHolePatched::Cheat()
{
    // Without the screwdriver the request does nothing at all.
    CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    if (!inventory || !inventory->HasItem("SCREWDRIVER_INV2"))
        return;
    CRoomBase::Cheat();
    // The screws are optional here, but the items below are set in any case, so the skip always
    // reaches the same end.
    if (m_screws)
        m_screws->RemoveAllScrews();
    ShowItem("PATCH", false);
    ShowItem("FINISHED", true);
    HideShopPatch();
}

bool CHolePatched::OnClick(float dt)
{
    // Its fibres gone to the lab, the hole holds none.
    if (PuzzleRoom::LeftPressed() && PuzzleRoom::IsNamed(m_focusedItem, "Hole") && IsItemShown("FINISHED")) {
        ShowMessage("HoleEmpty", true);
        return true;
    }
    // Until this item is visible a click on the patch is passed to the base room, so the patch
    // cannot come off early.
    CSpyItem* removed = FindItem("SCREWS_REMOVED");
    if (!PuzzleRoom::LeftPressed() || !PuzzleRoom::IsNamed(m_focusedItem, "PATCH") || !removed ||
        !removed->IsVisible())
        return CRoomBase::OnClick(dt);
    m_focusedItem->SetVisible(false);
    ShowMessage("Hole", true);
    PuzzleRoom::PlaySound(m_soundHoleOpening);
    // Done at the moment the patch comes off here, as the skip does too.
    HideShopPatch();
    return true;
}

// The tweezers on the fibres take them as a click does, and go back to the strip.
bool CHolePatched::OnClickWithItem(float dt)
{
    // Anything but a screwdriver on the patch: the patch's word, and it goes back.
    if (PuzzleRoom::LeftPressed() && m_itemOnCursor && PuzzleRoom::IsNamed(m_focusedItem, "PATCH") &&
        m_itemOnCursor->GetName().rfind("SCREWDRIVER", 0) != 0 &&
        !(m_screws && m_itemOnCursor->GetName() == m_screws->GetScrewDriver())) {
        // The name test is for a prefix: SCREWDRIVER_INV2 is found at position 0 and goes on to
        // the screw handling, while TWEEZERS is not found and ends up here. The word then depends
        // on whether the screws are already out.
        const CSpyItem* removed = FindItem("SCREWS_REMOVED");
        ShowMessage(removed && removed->IsVisible() ? "mira_patch_loose" : "mira_patch_screwed", true);
        ReleaseItemOnCursor(false);
        return true;
    }
    // Kept in a local, so the item to pick stays the same even if releasing the cursor changes the
    // focus.
    CSpyItem* fibres = m_focusedItem;
    if (!PuzzleRoom::LeftPressed() || !PuzzleRoom::IsNamed(m_itemOnCursor, "TWEEZERS") ||
        !PuzzleRoom::IsNamed(fibres, "FIBERS") || !fibres->IsVisible())
        return CScrewPanelRoom::OnClickWithItem(dt);
    ReleaseItemOnCursor(false);
    return PickItem(fibres, true, 0.f, 0.f);
}

void CHolePatched::OnScrewRemoved(CScrewsManager*, CSpyItem*)
{
    // With four screws the first three calls end here and the tool stays on the cursor; the fourth
    // goes on.
    if (!NoScrewLeft())
        return;
    m_entryWordEnds = true; // the tool did its work, and goes back
    ReleaseItemOnCursor(false);
    ShowItem("SCREWS_REMOVED", true);
    ShowMessage("mira_patch_loose", true);
}
