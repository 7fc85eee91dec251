/*
 * Turns a press on one item of the cabin into opening a second room as a zoom. The cover is looked
 * up once after loading, and both click handlers compare the focused item with that pointer,
 * leaving other presses to CRoomBase. With a hammer on the cursor, the second room's items are
 * changed before it opens.
 */
#include "game/SpyGame/Rooms/Locations/TolvarCabinInterior.h"

#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/MiniGames/Hammers.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registeredTolvarCabinInterior =
    GetRoomClassRegistry().Register(TolvarCabinInterior::GetClassStaticName(), &TolvarCabinInterior::Create);

const std::string LockBox = "TolvarCabinInteriorLockBox";

} // namespace

std::unique_ptr<CRoomBase> TolvarCabinInterior::Create() { return std::make_unique<TolvarCabinInterior>(); }

TolvarCabinInterior::~TolvarCabinInterior() = default;

void TolvarCabinInterior::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    m_looseCover = FindItem("LOOSE_COVER");
}

bool TolvarCabinInterior::OnClick(float dt)
{
    // The null test on the focus matters when the cover was not found: otherwise null would equal
    // null.
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem || m_focusedItem != m_looseCover)
        return CRoomBase::OnClick(dt);
    OpenZoomRoom(LockBox);
    return true;
}

bool TolvarCabinInterior::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem || m_focusedItem != m_looseCover ||
        !PuzzleRoom::IsHammer(m_itemOnCursor))
        return CRoomBase::OnClickWithItem(dt);
    m_looseCover->SetVisible(false);
    // A name the lock box lacks is skipped, and the rest still happens.
    if (m_roomsManager)
        for (const char* name : {"BOARD_OPEN", "#M_GVOZD"})
            if (m_roomsManager->HasItem(LockBox, name))
                m_roomsManager->GetItem(LockBox, name)->SetVisible(false);
    OpenZoomRoom(LockBox);
    m_entryWordEnds = true; // the tool did its work, and goes back
    ReleaseItemOnCursor(false);
    PuzzleRoom::PlaySound(GetSound("oldhouse_nail_getoff"));
    return true;
}
