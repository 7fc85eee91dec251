#include "game/SpyGame/Rooms/Locations/CDumpster.h"

#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>

namespace {

const bool registeredCDumpster = GetRoomClassRegistry().Register(CDumpster::GetClassStaticName(), &CDumpster::Create);

constexpr int32_t TaskItems = 11;
const std::string PiecePrefix = "FRAGMENT";

} // namespace

std::unique_ptr<CRoomBase> CDumpster::Create() { return std::make_unique<CDumpster>(); }

void CDumpster::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeValue(unit, m_taskGenerated);
    std::vector<std::string> names;
    for (const CSpyItem* piece : m_pieces)
        names.push_back(piece ? piece->GetName() : std::string());
    aSerialize::SerializeStringVector(unit, names);
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD)
        return;
    m_pieces.clear();
    for (const std::string& name : names)
        m_pieces.push_back(name.empty() ? nullptr : FindItem(name));
}

void CDumpster::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    ReadPieces();
}

void CDumpster::ReadPieces()
{
    m_pieces.clear();
    m_pieceInventoryKeys.clear();
    if (!m_settings.SelectSection("CupPieces"))
        return;
    std::vector<std::string> names;
    m_settings.GetList(names, "pieces");
    for (const std::string& name : names) {
        if (!m_items.HasItem(name)) {
            m_pieces.clear();
            a_logString("Dumpster initialization error. Corresponded item is absent in location.");
            return;
        }
        m_pieces.push_back(FindItem(name));
    }
    std::vector<std::string> keys;
    m_settings.GetList(keys, "inInv");
    if (keys.size() != m_pieces.size()) {
        m_pieces.clear();
        a_logString("Dumpster initialization error. The item number in location and inventory is different.");
        return;
    }
    for (size_t i = 0; i < keys.size(); ++i)
        m_pieceInventoryKeys[m_pieces[i]] = keys[i];
    m_dataPieces = m_pieces;
    m_dataInventoryKeys = m_pieceInventoryKeys;
}

void CDumpster::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    m_taskGenerated = false;
    // Item reset gave the pieces their data's inventory items back: the first
    // entry pairs them again, and every piece is to be found again.
    m_pieces = m_dataPieces;
    m_pieceInventoryKeys = m_dataInventoryKeys;
}

void CDumpster::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    const CSpyItem* open = FindItem("SHOW_PIECES");
    if (open && open->IsVisible() && !m_taskGenerated) {
        if (m_personage)
            m_personage->GenISpyTaskInRoom(m_name, TaskItems, false, true, false);
        RefreshState(false);
        m_taskGenerated = true;
    }
    // Once the search is done the room stays open for what is left to pick.
    m_leaveWhenSearchDone = !(m_personage && m_personage->IsRoomShownTasksDone(m_name));
    m_finishWhenSearchDone = m_leaveWhenSearchDone && m_pieces.empty();
    m_piecesWordShown = false;
    if (m_personage && m_personage->GetRoomEnterCount(m_personage->GetCurrentRoom()) == 1) {
        for (const auto& [piece, key] : m_pieceInventoryKeys)
            if (piece)
                piece->SetInventoryItemKey(key);
        m_pieceInventoryKeys.clear();
    }
    if (m_ui)
        m_ui->HideInventoryPanel(false);
}

uint32_t CDumpster::Update(float dt, bool paused)
{
    // The cup's pieces never go out of reach with the search: while any is
    // left the room stays (the last one picked then leaves it open), and says
    // so once the search is done.
    const bool piecesLeft = !m_pieces.empty() && m_personage && m_personage->IsRoomShownTasksDone(m_name);
    if (piecesLeft)
        m_leaveWhenSearchDone = false;
    m_finishWhenSearchDone = m_leaveWhenSearchDone && m_pieces.empty();
    // A piece on its way to the bag no longer lies here.
    const bool pieceLying = std::any_of(m_pieces.begin(), m_pieces.end(), [](const CSpyItem* piece) {
        return piece && piece->IsVisible() && !piece->IsPicked();
    });
    if (piecesLeft && pieceLying && !paused && !m_piecesWordShown && !(m_ui && m_ui->IsMessageUnread())) {
        ShowMessage("PiecesStillHere", true);
        m_piecesWordShown = true;
    }
    // The word that the pieces still lie here ends once none does.
    if (!pieceLying)
        EndWordOf("PiecesStillHere");
    return CRoomBase::Update(dt, paused);
}

void CDumpster::FinishPickItem()
{
    CSpyItem* picked = GetPickedItem();
    if (picked && picked->GetName().starts_with(PiecePrefix)) {
        const auto it = std::find(m_pieces.begin(), m_pieces.end(), picked);
        if (it != m_pieces.end())
            m_pieces.erase(it);
        if (m_pieces.empty()) {
            if (CSpyItem* done = FindItem("CATPIECES_ININV"))
                done->SetVisible(true);
            if (CSpyItem* shown = FindItem("PIECES_SHOWN"))
                shown->SetVisible(false);
            // The word that asked for the pieces gives way to the done line.
            if (m_piecesWordShown)
                ShowMessage("PiecesAllPicked", true);
        }
    }
    CRoomBase::FinishPickItem();
}
