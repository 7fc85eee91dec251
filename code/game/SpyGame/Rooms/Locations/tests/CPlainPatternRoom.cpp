/*
 * Marks that AfterLoadInit got past its load guard and counts the resets that got past the state
 * guard, so both guards can be checked from outside through the getters.
 */
#include "CPlainPatternRoom.h"

#include "game/SpyGame/Rooms/RoomClassRegistry.h"

namespace {

const bool registered =
    GetRoomClassRegistry().Register(CPlainPatternRoom::GetClassStaticName(), &CPlainPatternRoom::Create);

} // namespace

std::unique_ptr<CRoomBase> CPlainPatternRoom::Create() { return std::make_unique<CPlainPatternRoom>(); }

void CPlainPatternRoom::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_read = true;
}

void CPlainPatternRoom::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    ++m_resets;
}
