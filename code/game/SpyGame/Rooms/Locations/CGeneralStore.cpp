#include "game/SpyGame/Rooms/Locations/CGeneralStore.h"

#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/sound/aSerializeSound.h"

#include <algorithm>

namespace {

const bool registeredCGeneralStore = GetRoomClassRegistry().Register(CGeneralStore::GetClassStaticName(), &CGeneralStore::Create);

const std::string SceneDone = "GeneralStoreHO:LOCATIONFINISHED";
const std::string NewspaperRead = "GeneralStore:NEWSPAPER_VIEWED";
const std::string Shelf = "GeneralStoreHO";

} // namespace

std::unique_ptr<CRoomBase> CGeneralStore::Create() { return std::make_unique<CGeneralStore>(); }

CGeneralStore::CGeneralStore()
{
    // The first line names the newspaper on the counter and the shelf to go
    // over: it ends once the newspaper is taken up, and the shelf gone over
    // leaves it unsaid.
    NameStep("mira_store_first", [this] {
        const bool shelfSearched =
            m_flags.IsVisible(m_roomsManager, SceneDone) || (m_personage && m_personage->GetRoomEnterCount(Shelf) > 0);
        return shelfSearched || IsItemShown("NEWSPAPER_INSET");
    });
}

void CGeneralStore::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeSound(unit, m_soundHatMove);
}

void CGeneralStore::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_soundHatMove = GetSound("shop_hat_move");
}

void CGeneralStore::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // The shelf holds nothing to find: it never sparkles (the first line names it).
    if (CSpyItem* scene = FindItem("#M_GENERAL_STORE_HO"))
        scene->SetMagicStars(false);
    // A bin that leads into the chest's close-up closes with the chest; one
    // that is only looked at keeps its word.
    if (m_flags.IsVisible(m_roomsManager, "DonationBin:PUZZLEWON"))
        if (CSpyItem* bin = FindItem("#M_DONATION_BIN");
            bin && std::find(m_exitItems.begin(), m_exitItems.end(), bin) != m_exitItems.end()) {
            bin->SetDisabled(true);
            bin->SetCursorName("default");
        }
}

void CGeneralStore::FinishPickItem()
{
    CSpyItem* picked = GetPickedItem();
    const bool photo = PuzzleRoom::IsNamed(picked, "PHOTO_INSET");
    const bool newspaper = PuzzleRoom::IsNamed(picked, "NEWSPAPER_INSET");
    if ((!photo && !newspaper) || m_state != StatePicked) {
        CRoomBase::FinishPickItem();
        return;
    }
    // An inset closes where it was shown; nothing goes to the inventory. The
    // newspaper goes back on the counter, and Mira says so.
    picked->SetPicked(false);
    picked->SetVisible(false);
    m_state = StateRunning;
    if (newspaper) {
        ShowItem("NEWSPAPER_VIEWED", true);
        ShowItem("NEWSPAPER", true);
        ShowMessage("NewspaperBack", true);
    }
}

bool CGeneralStore::OnClick(float dt)
{
    // An open inset takes a press anywhere and closes: the room beneath waits.
    if (CSpyItem* inset = PuzzleRoom::InsetTakingPress(*this, m_focusedItem, {"NEWSPAPER_INSET", "PHOTO_INSET"})) {
        m_focusedItem = inset;
        return CRoomBase::OnClick(dt);
    }
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem)
        return CRoomBase::OnClick(dt);
    const std::string name = m_focusedItem->GetName();
    if (name == "#M_PHOTO") {
        const bool read = m_flags.IsVisible(m_roomsManager, NewspaperRead);
        const bool after = m_flags.IsVisible(m_roomsManager, SceneDone) && read;
        ShowMessage(after ? "PhotoAfterDialog" : "PhotoBeforeDialog", true);
        // Its close-up opens on this click only, once the newspaper was read.
        if (read)
            ShowItem("PHOTO_INSET", true);
    } else if (name == "NEWSPAPER") {
        ShowItem("NEWSPAPER_INSET", true);
        m_focusedItem->SetVisible(false);
        return true;
    } else if (name == "COAT") {
        m_focusedItem->SetVisible(false);
        ShowItem("COAT_MOVED", true);
        ShowMessage("mira_store_coat_moved", true);
        return true;
    } else if (name == "#M_BACK" && m_flags.IsVisible(m_roomsManager, SceneDone) &&
               m_flags.Read(m_roomsManager, m_name + ":NEWSPAPER_VIEWED") == CItemFlags::Hidden) {
        // Without the flag item (logged once) nothing could ever let the player out.
        ShowMessage("LookNewspaper", true);
        return true;
    }
    return CRoomBase::OnClick(dt);
}
