#include "game/SpyGame/Rooms/Locations/CSawMillExterior.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registered =
    GetRoomClassRegistry().Register(CSawMillExterior::GetClassStaticName(), &CSawMillExterior::Create);

const std::string LogBlock = "#M_LOG_BLOCK";
const std::string Saw = "HAND_SAW";
const std::string FuseBoxEntered = "FuseBox:WAS_ENTER";
const std::string CemeteryDone = "HillcrestCemetery:ALL_DONE";

} // namespace

std::unique_ptr<CRoomBase> CSawMillExterior::Create() { return std::make_unique<CSawMillExterior>(); }

bool CSawMillExterior::OnClickWithItem(float dt)
{
    const bool handled = CRoomBase::OnClickWithItem(dt);
    if (PuzzleRoom::LeftPressed() && PuzzleRoom::IsNamed(m_itemOnCursor, Saw) &&
        PuzzleRoom::IsNamed(GetFocusedItem(), LogBlock))
        ShowMessage(m_flags.IsVisible(m_roomsManager, FuseBoxEntered) ? "MSG_USE_SAW_AFTER_BOX"
                                                                        : "MSG_USE_SAW_BEFORE_BOX",
                    true);
    return handled;
}

bool CSawMillExterior::OnClick(float dt)
{
    const bool handled = CRoomBase::OnClick(dt);
    if (!PuzzleRoom::LeftPressed() || !PuzzleRoom::IsNamed(GetFocusedItem(), LogBlock))
        return handled;
    // The cemetery not yet done keeps the log silent; a missing flag counts as done.
    if (m_flags.Read(m_roomsManager, CemeteryDone) == CItemFlags::Hidden)
        return handled;
    const bool fuseBox = m_flags.IsVisible(m_roomsManager, FuseBoxEntered);
    CInventoryInterface* inventory = PuzzleRoom::CurrentInventory(*this);
    if (!fuseBox)
        ShowMessage("MSG_LOG_BEFORE_FUSE_BOX", true);
    else if (!inventory || !inventory->HasItem(Saw))
        ShowMessage("MSG_LOG_AFTER_FUSE_BOX_WITHOUT_SAW", true);
    return handled;
}
