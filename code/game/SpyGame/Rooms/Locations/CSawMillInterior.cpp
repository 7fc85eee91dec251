#include "game/SpyGame/Rooms/Locations/CSawMillInterior.h"

#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registeredCSawMillInterior =
    GetRoomClassRegistry().Register(CSawMillInterior::GetClassStaticName(), &CSawMillInterior::Create);

} // namespace

std::unique_ptr<CRoomBase> CSawMillInterior::Create() { return std::make_unique<CSawMillInterior>(); }

bool CSawMillInterior::OnHint()
{
    // Before the cemetery is done the standard hint runs; a missing flag counts as done.
    if (m_flags.Read(m_roomsManager, "HillcrestCemetery:ALL_DONE") == CItemFlags::Hidden)
        return true;
    CSpyItem* saw = FindItem("HAND_SAW");
    if (!saw || !saw->IsVisible())
        return true;
    ShowMessage("HINT_SAW", true);
    saw->SetGlint(true);
    return false;
}
