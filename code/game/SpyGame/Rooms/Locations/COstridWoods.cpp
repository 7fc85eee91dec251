#include "game/SpyGame/Rooms/Locations/COstridWoods.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

#include "umbr/kernel/aSerializeChild.h"

namespace {

const bool registeredCOstridWoods = GetRoomClassRegistry().Register(COstridWoods::GetClassStaticName(), &COstridWoods::Create);

} // namespace

std::unique_ptr<CRoomBase> COstridWoods::Create() { return std::make_unique<COstridWoods>(); }

COstridWoods::~COstridWoods() = default;

void COstridWoods::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
}

void COstridWoods::Entry(CSpyItem* entryItem)
{
    // A way in taken on an earlier visit is not handed on by a later exit
    // (the map or an event jump).
    m_entryItem = nullptr;
    CRoomBase::Entry(entryItem);
}

bool COstridWoods::OnClickAtFocusedItem()
{
    const bool result = CRoomBase::OnClickAtFocusedItem();
    if (m_state == StateZoomRoom || m_state == StateDoor)
        m_entryItem = PuzzleRoom::IsNamed(m_focusedItem, "#M_MINEMAZE") ? m_focusedItem : nullptr;
    return result;
}
