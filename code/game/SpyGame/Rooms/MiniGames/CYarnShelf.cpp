/*
 * Shows ALL_DONE on a left press on Yarn.
 */
#include "game/SpyGame/Rooms/MiniGames/CYarnShelf.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

namespace {

const bool registeredCYarnShelf = GetRoomClassRegistry().Register(CYarnShelf::GetClassStaticName(), &CYarnShelf::Create);

} // namespace

std::unique_ptr<CRoomBase> CYarnShelf::Create() { return std::make_unique<CYarnShelf>(); }

bool CYarnShelf::OnClick(float dt)
{
    if (PuzzleRoom::LeftPressed() && PuzzleRoom::IsNamed(m_focusedItem, "Yarn"))
        ShowItem("ALL_DONE", true);
    // Reached after a match too, so the base room still gives its own answer to the press.
    return CRoomBase::OnClick(dt);
}
