/*
 * Adds two things to the base room's handling: a closing sound on leaving, and ALL_DONE on a press
 * on Jack.
 */
#include "game/SpyGame/Rooms/MiniGames/CTrunkOpened.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

namespace {

const bool registeredCTrunkOpened = GetRoomClassRegistry().Register(CTrunkOpened::GetClassStaticName(), &CTrunkOpened::Create);

} // namespace

std::unique_ptr<CRoomBase> CTrunkOpened::Create() { return std::make_unique<CTrunkOpened>(); }

void CTrunkOpened::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    m_closeSound = GetSound("trunk_door_close");
}

void CTrunkOpened::Leave()
{
    // The base room is left first; the sound follows, and is skipped if there is none.
    CRoomBase::Leave();
    if (m_closeSound)
        m_closeSound->Play(false, false);
}

bool CTrunkOpened::OnClick(float dt)
{
    // The press is not consumed, so the base room still answers it, and a second press just shows
    // ALL_DONE again.
    if (PuzzleRoom::LeftPressed() && PuzzleRoom::IsNamed(m_focusedItem, "Jack"))
        ShowItem("ALL_DONE", true);
    return CRoomBase::OnClick(dt);
}

void CTrunkOpened::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeSound(unit, m_closeSound);
}
