/*
 * Lets a left click with an empty cursor on BAG_SANTA reveal the hidden item BAG_SANTA_CLICK.
 */
#include "game/SpyGame/Rooms/MiniGames/CBagSanta.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registeredCBagSanta = GetRoomClassRegistry().Register(CBagSanta::GetClassStaticName(), &CBagSanta::Create);

} // namespace

std::unique_ptr<CRoomBase> CBagSanta::Create() { return std::make_unique<CBagSanta>(); }

bool CBagSanta::OnClick(float dt)
{
    if (PuzzleRoom::LeftPressed() && m_focusedItem && !m_itemOnCursor) {
        CSpyItem* inside = FindItem("BAG_SANTA_CLICK");
        if (inside && !inside->IsVisible() && m_focusedItem->IsName("BAG_SANTA"))
            inside->SetVisible(true);
    }
    // Called after a reveal too, so the base class still gets to handle the same click.
    return CRoomBase::OnClick(dt);
}
