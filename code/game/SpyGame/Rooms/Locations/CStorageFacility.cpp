#include "game/SpyGame/Rooms/Locations/CStorageFacility.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registered =
    GetRoomClassRegistry().Register(CStorageFacility::GetClassStaticName(), &CStorageFacility::Create);

// Where each carried thing goes: the click areas (or item) it is put on and
// the item that then shows it in place.
struct Placement {
    const char* carried;
    const char* targets[2]; // the second may be null
    const char* shown;
};

const Placement Placements[] = {
    {"WOOD_HAND", {"#M_WOOD_HAND", nullptr}, "CN_METALBOX"},
    {"NECKLACE", {"#M_TIARA", "#M_2761"}, "CN_TIARA"},
    {"MASLENKA", {"MOUTH_HALF", nullptr}, "CN_MOUTH"},
};

} // namespace

std::unique_ptr<CRoomBase> CStorageFacility::Create() { return std::make_unique<CStorageFacility>(); }

bool CStorageFacility::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem)
        return CRoomBase::OnClickWithItem(dt);
    for (const Placement& placement : Placements) {
        if (!PuzzleRoom::IsNamed(m_itemOnCursor, placement.carried))
            continue;
        for (const char* target : placement.targets) {
            if (!target || !PuzzleRoom::IsNamed(m_focusedItem, target))
                continue;
            ShowItem(placement.shown, true);
            ReleaseItemOnCursor(true);
            return true;
        }
    }
    return CRoomBase::OnClickWithItem(dt);
}

bool CStorageFacility::OnClick(float dt)
{
    if (PuzzleRoom::LeftPressed() && PuzzleRoom::IsNamed(m_focusedItem, "BOX_METAL")) {
        ShowMessage("SM_STORAGEFACILITY_METALBOX", true);
        if (CSpyItem* clicked = FindItem("BOX_METAL_CLICK"); clicked && !clicked->IsVisible())
            clicked->SetVisible(true);
    }
    return CRoomBase::OnClick(dt);
}
