/*
 * Adjusts the scene's entry word to the state of its three rubbing tools and gives a one-time
 * message on the first click at the pencil or the paper. The flag for that message is saved with
 * the room and cleared by Reset.
 */
#include "game/SpyGame/Rooms/Locations/CHillcrestCemetryHO.h"

#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

namespace {

const bool registeredCHillcrestCemetryHO =
    GetRoomClassRegistry().Register(CHillcrestCemetryHO::GetClassStaticName(), &CHillcrestCemetryHO::Create);

} // namespace

std::unique_ptr<CRoomBase> CHillcrestCemetryHO::Create() { return std::make_unique<CHillcrestCemetryHO>(); }

void CHillcrestCemetryHO::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeValue(unit, m_firstItemShown);
}

void CHillcrestCemetryHO::Reset()
{
    // A room that has got no further than the queued state keeps its flag.
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    m_firstItemShown = false;
}

void CHillcrestCemetryHO::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // An empty word means there is nothing to replace, so no message is shown.
    if (m_entryWord.empty())
        return;
    // Its own tools taken: the entry word names none of them.
    for (const char* tool : {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"})
        if (IsItemShown(tool))
            return;
    // Only a later visit can have taken them: a first one says no more than the shed.
    const bool firstVisit = !m_personage || m_personage->GetRoomEnterCount(m_name) <= 1;
    // Without a personage the visit counts as the first, as does an enter count of 0 or 1; from 2
    // on the word for the empty shed is used.
    m_entryWord = firstVisit ? "mira_shed_enter" : "mira_shed_empty";
    ShowMessage(m_entryWord, true);
}

bool CHillcrestCemetryHO::OnClick(float dt)
{
    // The flag is set before the message, so further clicks on either tool stay silent.
    const bool result = CRoomBase::OnClick(dt);
    if (!m_firstItemShown && PuzzleRoom::LeftPressed() &&
        (PuzzleRoom::IsNamed(m_focusedItem, "CHARCOAL_PENCIL") || PuzzleRoom::IsNamed(m_focusedItem, "RICE_PAPER"))) {
        m_firstItemShown = true;
        ShowMessage("MSG_FIRST_ITEM", true);
    }
    return result;
}
