#include "game/SpyGame/Rooms/Locations/CStorageFacility.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registeredCStorageFacility =
    GetRoomClassRegistry().Register(CStorageFacility::GetClassStaticName(), &CStorageFacility::Create);

// Where each carried thing goes: the click area (or item) it is put on, the
// item that then shows it in place, Mira's word on it (which replaces any
// line about the empty place), the hint while it is still out of place and
// the word on its empty place clicked while the thing waits in the bag.
// Dropped anywhere else, the thing stays held and its bad-use word says where
// it goes.
struct Placement {
    const char* carried;
    const char* target;
    const char* shown;
    const char* word;
    const char* hint;
    const char* inBag;
};

const Placement Placements[] = {
    {"WOOD_HAND", "#M_WOOD_HAND", "CN_METALBOX", "mira_storage_hand_done", "HINT_STORAGE_HAND",
     "mira_storage_handslot_strip"},
    {"NECKLACE", "#M_TIARA", "CN_TIARA", "mira_storage_tiara_done", "HINT_STORAGE_NECKLACE",
     "mira_storage_tiara_strip"},
    {"MASLENKA", "MOUTH_HALF", "CN_MOUTH", "mira_storage_mouth_done", "HINT_STORAGE_OIL",
     "mira_storage_mouth_strip"},
};

const std::string Done = "ALL_DONE";
const std::string OpenBox = "BOX_METAL_OPEN";

// The thing waits in the bag.
bool StorageFacilityInBag(const CRoomBase& room, const char* carried)
{
    const CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(room);
    return inventory && inventory->HasItem(carried);
}

} // namespace

std::unique_ptr<CRoomBase> CStorageFacility::Create() { return std::make_unique<CStorageFacility>(); }

bool CStorageFacility::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem)
        return CRoomBase::OnClickWithItem(dt);
    for (const Placement& placement : Placements) {
        if (!PuzzleRoom::IsNamed(m_itemOnCursor, placement.carried) ||
            !PuzzleRoom::IsNamed(m_focusedItem, placement.target))
            continue;
        ShowItem(placement.shown, true);
        ReleaseItemOnCursor(true);
        const bool done = AllPlaced() && FindItem(Done) && !IsItemShown(Done);
        if (done) {
            ShowItem(Done, true);
            // The box drawn open where it stood.
            if (FindItem(OpenBox)) {
                ShowItem("BOX_METAL", false);
                ShowItem(OpenBox, true);
            }
        }
        ShowMessage(done ? "SM_STORAGEFACILITY_DONE" : placement.word, true);
        return true;
    }
    return CRoomBase::OnClickWithItem(dt);
}

bool CStorageFacility::OnClick(float dt)
{
    // The latch drawn on the box, and the box once open, answer as the box does.
    if (PuzzleRoom::LeftPressed() &&
        (PuzzleRoom::IsNamed(m_focusedItem, "BOX_METAL") || PuzzleRoom::IsNamed(m_focusedItem, "BOX_METAL_CLICK") ||
         PuzzleRoom::IsNamed(m_focusedItem, OpenBox))) {
        ShowMessage(IsItemShown(Done) ? "SM_STORAGEFACILITY_METALBOX_OPEN" : "SM_STORAGEFACILITY_METALBOX", true);
        if (CSpyItem* clicked = FindItem("BOX_METAL_CLICK"); clicked && !clicked->IsVisible())
            clicked->SetVisible(true);
    }
    // An empty place whose thing waits in the bag names it there.
    for (const Placement& placement : Placements) {
        if (PuzzleRoom::LeftPressed() && PuzzleRoom::IsNamed(m_focusedItem, placement.target) &&
            !IsItemShown(placement.shown) && StorageFacilityInBag(*this, placement.carried)) {
            ShowMessage(placement.inBag, true);
            return true;
        }
    }
    return CRoomBase::OnClick(dt);
}

bool CStorageFacility::AllPlaced()
{
    for (const Placement& placement : Placements)
        if (!IsItemShown(placement.shown))
            return false;
    return true;
}

bool CStorageFacility::OnHint()
{
    const char* key = "HINT_STORAGE_DONE";
    for (const Placement& placement : Placements)
        if (!IsItemShown(placement.shown)) {
            key = placement.hint;
            break;
        }
    ShowMessage(key, true);
    return false;
}
