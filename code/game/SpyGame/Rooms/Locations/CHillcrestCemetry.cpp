/*
 * Keeps track of which graves were opened and steers the hint by it. A click that brings the room
 * into its zoom state records the grave's number and keeps the item for GetEntryItem. The hint
 * then looks for a grave that was not viewed and, when there is none, asks the close-up rooms
 * which rubbing is still missing.
 */
#include "game/SpyGame/Rooms/Locations/CHillcrestCemetry.h"

#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/MiniGames/CCemetryGraves.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemZoomRoom.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>
#include <cstdlib>

namespace {

const bool registeredCHillcrestCemetry =
    GetRoomClassRegistry().Register(CHillcrestCemetry::GetClassStaticName(), &CHillcrestCemetry::Create);

const std::string GravePrefix = "#M_GRAVE";
const std::string BathroomDone = "KestinsBathroomHO:ALL_DONE";

} // namespace

std::unique_ptr<CRoomBase> CHillcrestCemetry::Create() { return std::make_unique<CHillcrestCemetry>(); }

void CHillcrestCemetry::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeIntVector(unit, m_viewedGraves);
}

void CHillcrestCemetry::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    m_entryItem = nullptr;
    m_viewedGraves.clear();
}

// A linear search from 1 upwards: with graves 1 and 3 viewed it returns 2.
int32_t CHillcrestCemetry::FirstUnseen() const
{
    for (int32_t n = 1; n <= 3; ++n)
        if (std::find(m_viewedGraves.begin(), m_viewedGraves.end(), n) == m_viewedGraves.end())
            return n;
    return 0;
}

bool CHillcrestCemetry::CanUseHint() { return FirstUnseen() != 0 || FirstUnrubbed() != 0 || CRoomBase::CanUseHint(); }

// Returns false when it has given its own hint, with a message and a glint on the grave, and true
// when it has none to give.
bool CHillcrestCemetry::OnHint()
{
    if (m_flags.Read(m_roomsManager, BathroomDone) == CItemFlags::Hidden)
        return true;
    const int32_t unseen = FirstUnseen();
    const int32_t unrubbed = unseen == 0 ? FirstUnrubbed() : 0;
    if (unseen == 0 && unrubbed == 0)
        return true;
    ShowMessage(unseen != 0 ? "HINT_GRAVE_NOT_VIEW" : "HINT_GRAVE_NOT_RUBBED", true);
    if (CSpyItem* grave = FindItem(GravePrefix + std::to_string(unseen != 0 ? unseen : unrubbed)))
        grave->SetGlint(true);
    return false;
}

int32_t CHillcrestCemetry::FirstUnrubbed()
{
    for (int32_t n = 1; n <= CCemetryGraves::GraveCount; ++n) {
        const auto* zoom = dynamic_cast<const CSpyItemZoomRoom*>(FindItem(GravePrefix + std::to_string(n)));
        // HasRoom is asked before GetRoom, and a grave whose item or room is missing is skipped,
        // not reported as unrubbed.
        if (!zoom || !m_roomsManager || !m_roomsManager->HasRoom(zoom->GetUseRoom()))
            continue;
        const auto* graves = dynamic_cast<const CCemetryGraves*>(m_roomsManager->GetRoom(zoom->GetUseRoom()));
        // Item names count from 1 but IsDone counts from 0, so "#M_GRAVE1" asks for index 0.
        if (graves && !graves->IsDone(n - 1))
            return n;
    }
    return 0;
}

bool CHillcrestCemetry::OnClickAtFocusedItem()
{
    // The base call comes first because the state tested below is the one it leaves behind.
    const bool result = CRoomBase::OnClickAtFocusedItem();
    if (m_state == StateZoomRoom) {
        m_entryItem = m_focusedItem;
        const std::string name = m_entryItem ? m_entryItem->GetName() : std::string();
        // One character after the prefix is read, so "#M_GRAVE2" stores 2. Viewing a grave again
        // stores its number again, which the search in FirstUnseen tolerates.
        if (name.size() > GravePrefix.size() && name.starts_with(GravePrefix))
            m_viewedGraves.push_back(int32_t(std::atoi(name.substr(GravePrefix.size(), 1).c_str())));
    }
    return result;
}
