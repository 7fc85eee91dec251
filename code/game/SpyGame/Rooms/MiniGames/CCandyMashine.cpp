/*
 * Ties the state of the screws to one item, "CN_OPEN", which is the record of the machine being
 * open. OnScrewRemoved and Cheat show that item, and Entry looks at it on a later visit to choose
 * the entry word.
 */
#include "game/SpyGame/Rooms/MiniGames/CCandyMashine.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

#include "umbr/kernel/aSerializeChild.h"

namespace {

const bool registeredCCandyMashine = GetRoomClassRegistry().Register(CCandyMashine::GetClassStaticName(), &CCandyMashine::Create);

} // namespace

std::unique_ptr<CRoomBase> CCandyMashine::Create() { return std::make_unique<CCandyMashine>(); }

void CCandyMashine::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // The base data comes first and the screws second, and a save is read back in this same order.
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    SerializeScrews(unit);
}

void CCandyMashine::Entry(CSpyItem* entryItem)
{
    CScrewPanelRoom::Entry(entryItem);
    // Opened, the machine's entry word is its done word, not the screws'.
    if (m_entryWord == "mira_candy_enter" && IsItemShown("CN_OPEN")) {
        m_entryWord = "mira_candy_empty";
        ShowMessage(m_entryWord, true);
    }
}

void CCandyMashine::Cheat()
{
    CRoomBase::Cheat();
    if (m_screws)
        m_screws->RemoveAllScrews();
    ShowItem("CN_OPEN", true);
    ShowMessage("mira_candy_open", true);
}

void CCandyMashine::OnScrewRemoved(CScrewsManager*, CSpyItem*)
{
    // While a screw is left the call changes nothing.
    if (!NoScrewLeft())
        return;
    ShowItem("CN_OPEN", true);
    ReleaseItemOnCursor(false);
    ShowMessage("mira_candy_open", true);
}
