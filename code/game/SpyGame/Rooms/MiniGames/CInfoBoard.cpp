/*
 * Explains the board's map when it is clicked and marks the board as finished when the player
 * leaves it.
 */
#include "game/SpyGame/Rooms/MiniGames/CInfoBoard.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"

namespace {

const bool registeredCInfoBoard = GetRoomClassRegistry().Register(CInfoBoard::GetClassStaticName(), &CInfoBoard::Create);

} // namespace

std::unique_ptr<CRoomBase> CInfoBoard::Create() { return std::make_unique<CInfoBoard>(); }

bool CInfoBoard::OnClick(float dt)
{
    // The click is not used up by the message: it goes on to the base room, whose answer is
    // returned.
    if (PuzzleRoom::LeftPressed() && PuzzleRoom::IsNamed(m_focusedItem, "#M_MAP"))
        ShowMessage("Map", true);
    return CRoomBase::OnClick(dt);
}

void CInfoBoard::Leave()
{
    // Shown before the base call, so the mark is already set when leaving begins.
    ShowItem("FINISHED", true);
    CRoomBase::Leave();
}

void CInfoBoard::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
}
