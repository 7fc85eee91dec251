/*
 * Runs a puzzle in which pieces go from the inventory to their home positions in the room. A piece
 * exists twice under one name, as a room item and as an inventory item, and placing it means
 * showing the first and taking away the second. AfterLoadInit reads the pieces, their dependencies
 * and the hint order, on which clicks, hints and the cheat rely. Entry moves all other items from
 * the inventory to m_setAside, which is saved with the room, and Leave returns them. m_solved ends
 * play by clicks at once, while the win item appears later, through Update, Leave or a new Entry.
 */
#include "game/SpyGame/Rooms/MiniGames/CAssembleCup.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The constant is never read; its initialiser runs at program start and makes the class available
// by name.
const bool registeredCAssembleCup = GetRoomClassRegistry().Register(CAssembleCup::GetClassStaticName(), &CAssembleCup::Create);

// Written only while something is set aside; a save without it has nothing aside.
const std::string SetAsideBlock = "SetAside";

} // namespace

std::unique_ptr<CRoomBase> CAssembleCup::Create() { return std::make_unique<CAssembleCup>(); }

CAssembleCup::~CAssembleCup() = default;

// One function serves saving and loading, so the order of the calls is the save format.
void CAssembleCup::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_solved);
    // The loop works on copies of the pointers, so a load cannot change which sound a member
    // refers to; AfterLoadInit decides that. The order of the list is part of the format.
    for (aSound* sound : {m_putCorrectSound, m_putToInventorySound, m_takePieceSound, m_solveSound})
        SerializeSound(unit, sound);

    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;
    // Cleared before the block is looked for, since a save without one must leave nothing aside,
    // even if the list was filled before.
    if (loading)
        m_setAside.clear();
    // A load asks the save whether the block exists, a save asks the list whether it is needed.
    if (loading ? !unit.HasChild(SetAsideBlock) : m_setAside.empty())
        return;
    auto block = unit.BeginChild(SetAsideBlock, 0);
    if (!block)
        return;
    uint32_t count = static_cast<uint32_t>(m_setAside.size());
    block->SerializeSize(count);
    if (loading) {
        // The count comes from the save and decides how much the next line allocates, so this call
        // has to stay ahead of it.
        block->RequireBytes(count);
        m_setAside.resize(count);
    }
    for (SetAside& entry : m_setAside) {
        SerializeString(*block, entry.name);
        SerializeValue(*block, entry.slot);
    }
    block->End();
}

void CAssembleCup::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;

    // Without the section the map stays empty, and CanPlacePiece then refuses every piece.
    m_dependencies.clear();
    if (m_settings.SelectSection("Dependenses")) {
        for (bool more = m_settings.FirstKey(); more; more = m_settings.NextKey()) {
            // A key with no names: the piece rests on nothing and sticks at once.
            std::vector<std::string> names;
            aOptionsFile::SplitToList(names, m_settings.GetKeyValue());
            // A repeated key would keep its first list, because emplace does not overwrite.
            m_dependencies.emplace(m_settings.GetKeyName(), std::move(names));
        }
    }
    m_pieces.clear();
    if (m_settings.SelectSection("OPTIONS")) {
        m_sensitivity = m_settings.GetInt("sensitivity");
        // Keeps the count within 0..255: 300 would become 44.
        m_pieceCount = m_settings.GetInt("pieceCount") & 0xFF;
        std::vector<std::string> names;
        aOptionsFile::SplitToList(names, m_settings.GetValue("pieces"));
        // A name with no item in the room is dropped and so does not count towards the whole.
        for (const std::string& name : names)
            if (CSpyItem* piece = FindItem(name))
                m_pieces.push_back(piece);
    }
    m_hintSequence.clear();
    if (m_settings.SelectSection("ItemsSequence")) {
        std::vector<std::string> names;
        aOptionsFile::SplitToList(names, m_settings.GetValue("items"));
        for (const std::string& name : names)
            if (CSpyItem* piece = FindItem(name))
                m_hintSequence.push_back(piece);
    }
    m_putCorrectSound = GetSound("vase_put_correct");
    m_takePieceSound = GetSound("vase_take_piece");
    m_putToInventorySound = GetSound("vase_put_piece_to_inv");
    m_solveSound = GetSound("solve");
}

void CAssembleCup::Reset()
{
    CRoomBase::Reset();
    m_roomFlags[2] = 1;
    m_sensitivity = 20;
    m_solved = false;
    // Dropped rather than given back, so a later Leave returns nothing from the game before the
    // reset.
    m_setAside.clear();
}

// The room's own personage comes first, then the manager's current one. With neither the result is
// null, which callers have to check.
CInventoryInterface* CAssembleCup::Inventory() const
{
    CPersonageInterface* personage = m_personage;
    if (!personage && m_personages)
        personage = m_personages->GetCurrentPersonage();
    return personage ? &personage->GetInventory() : nullptr;
}

void CAssembleCup::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    if (CInventoryInterface* inventory = Inventory()) {
        // The slots as the player left them, before any piece is taken out.
        // Every piece stays in the strip until the player puts it in its place.
        const std::vector<SetAside> others = NonPieces(*inventory);
        for (const SetAside& other : others)
            if (inventory->DelItem(other.name))
                m_setAside.push_back(other);
        inventory->BreakItem("PIECES_GROUP");
    }
    if (m_ui)
        m_ui->SetInventoryAutoHide(false);
    // A vessel made whole on an earlier visit stays won.
    if (AreAllPiecesPlaced())
        RaiseWinFlag();
}

// Collects names and slots into a list of its own, so that Entry can delete items without
// disturbing the list being walked.
std::vector<CAssembleCup::SetAside> CAssembleCup::NonPieces(const CInventoryInterface& inventory) const
{
    std::vector<SetAside> others;
    for (const CSpyItem* item : inventory.GetItems())
        if (!IsPiece(item))
            others.push_back({item->GetName(), inventory.SlotOf(item->GetName())});
    return others;
}

void CAssembleCup::GiveBackSetAside()
{
    std::vector<SetAside> aside;
    // The swap empties the member first, so a second call has nothing left to give.
    aside.swap(m_setAside);
    CInventoryInterface* inventory = Inventory();
    if (!inventory || !m_roomsManager)
        return;
    // Lowest slot first, so that each lands where it was.
    std::stable_sort(aside.begin(), aside.end(),
                     [](const SetAside& a, const SetAside& b) { return a.slot < b.slot; });
    // With slots 5 and 2 noted, the item of slot 2 goes in first. One that is back in the
    // inventory already is skipped, so it is not doubled.
    for (const SetAside& entry : aside) {
        if (inventory->HasItem(entry.name))
            continue;
        // Only the name was kept, as the entry may come from a save, so the item is looked up
        // again.
        if (CSpyItem* item = m_roomsManager->GetItemByFullName("Inventory:" + entry.name))
            inventory->AddItemAt(item, entry.slot);
        else
            a_log("CAssembleCup::Leave(). Item 'Inventory:%s' is not founded!", entry.name.c_str());
    }
}

void CAssembleCup::RaiseWinFlag()
{
    if (CSpyItem* won = FindItem("PUZZLEWON"))
        won->SetVisible(true);
}

void CAssembleCup::Leave()
{
    // Left while the last line still shows: the win is not lost.
    if (IsActive() && AreAllPiecesPlaced())
        RaiseWinFlag();
    CRoomBase::Leave();
    // Undoes what Entry did to the inventory; the auto-hide that Entry switched off follows.
    GiveBackSetAside();
    if (m_ui)
        m_ui->SetInventoryAutoHide(true);
}

// Placing the last piece shows a message, and the win waits until it no longer counts as unread;
// with no interface there is no wait. Raising the flag again in later frames changes nothing, as
// it only sets the item visible.
uint32_t CAssembleCup::Update(float dt, bool paused)
{
    // Won once the last word has had its time to be read.
    if (!paused && IsActive() && AreAllPiecesPlaced() && !(m_ui && m_ui->IsMessageUnread()))
        RaiseWinFlag();
    return CRoomBase::Update(dt, paused);
}

// Neither sets m_solved nor plays a sound; the callers do that, each in its own way.
void CAssembleCup::Complete()
{
    PuzzleRoom::OfferSolveButton(*this, false);
    ShowMessage("LastMsg", true);
}

void CAssembleCup::Cheat()
{
    CRoomBase::Cheat();
    // The cursor is cleared first, because the loop below places only pieces that the inventory
    // holds.
    if (m_itemOnCursor)
        ReleaseItemOnCursor(false);
    if (CInventoryInterface* inventory = Inventory()) {
        for (CSpyItem* piece : m_pieces) {
            // A piece that is not in the inventory is left as it stands.
            if (!inventory->HasItem(piece->GetName()))
                continue;
            inventory->DelItem(piece->GetName());
            piece->SetPosition(piece->GetInitialPosition(), false);
            piece->SetVisible(true);
        }
    }
    m_solved = true;
    PuzzleRoom::OfferSolveButton(*this, false);
    PlayRoomSound(m_solveSound);
    ShowMessage("LastMsg", true);
}

// Places at most one piece per call: the first in the sequence that is still in the inventory and
// whose supports are fixed. If the first is placed and the second still blocked, the third is
// tried. The result is true even when nothing could be placed.
bool CAssembleCup::OnHint()
{
    if (m_itemOnCursor)
        ReleaseItemOnCursor(false);
    CInventoryInterface* inventory = Inventory();
    for (CSpyItem* item : m_hintSequence) {
        if (!inventory || !inventory->HasItem(item->GetName()) || !CanPlacePiece(item))
            continue;
        CSpyItem* removed = inventory->DelItem(item->GetName());
        // The inventory's item is gone now; the room's item of the same name is shown in its
        // stead.
        if (CSpyItem* piece = FindItem(removed ? removed->GetName() : item->GetName())) {
            piece->SetVisible(true);
            piece->SetPosition(piece->GetInitialPosition(), false);
        }
        PlayRoomSound(m_putCorrectSound);
        m_solved = AreAllPiecesPlaced();
        if (m_solved)
            Complete();
        break;
    }
    return true;
}

// Looks for PIECE_1 up to PIECE_n in the inventory, so a count of 3 asks for three names. It goes
// by this naming, not by m_pieces, and does not ask whether a piece could be placed now.
bool CAssembleCup::CanUseHint()
{
    // An int counter: a byte counter never passes 255.
    CInventoryInterface* inventory = Inventory();
    for (int i = 1; inventory && i <= m_pieceCount; ++i)
        if (inventory->HasItem("PIECE_" + std::to_string(i)))
            return true;
    return false;
}

bool CAssembleCup::OnClickWithItem(float dt)
{
    CSpyItem* held = m_itemOnCursor;
    // A turned piece does not stick: the angle must be exactly 0.
    if (held && !m_solved && m_pressed && held->GetAngle() == 0.f) {
        CSpyItem* target = FindItem(held->GetName());
        if (target) {
            const aVec2 at = m_iconPosition;
            const aVec2 home = target->GetInitialPosition();
            // A square window, each axis on its own. The fraction is cut off before comparing, so
            // with a sensitivity of 20 an offset of 20.9 still counts and 21 does not.
            const bool near = std::abs(int(at.x - home.x)) <= m_sensitivity &&
                              std::abs(int(at.y - home.y)) <= m_sensitivity;
            if (near && CanPlacePiece(held)) {
                ReleaseItemOnCursor(true);
                target->SetPosition(home, false);
                target->SetVisible(true);
                // Disabled marks the piece as fixed: CanPlacePiece then accepts it as a support,
                // and OnClick no longer lifts it.
                target->SetDisabled(true);
                PlayRoomSound(m_putCorrectSound);
                m_solved = AreAllPiecesPlaced();
                if (m_solved) {
                    PlayRoomSound(m_solveSound);
                    Complete();
                }
                return true;
            }
        }
    }
    // A click that places nothing is left to the base class.
    return CRoomBase::OnClickWithItem(dt);
}

// Lifts a loose piece: the room's item is hidden and its inventory counterpart goes on the cursor.
bool CAssembleCup::OnClick(float dt)
{
    CSpyItem* piece = m_focusedItem;
    if (!m_solved && piece && m_pressed && piece->GetName().starts_with("PIECE_") && CanTakePiece(piece) &&
        m_roomsManager) {
        CSpyItem* carried = m_roomsManager->GetItemByFullName("Inventory:" + piece->GetName());
        if (carried && !piece->IsDisabled()) {
            piece->SetVisible(false);
            SetItemOnCursor(carried, nullptr, nullptr, true);
            PlayRoomSound(m_takePieceSound);
            return true;
        }
    }
    return CRoomBase::OnClick(dt);
}

// Visibility alone counts as placed, so hiding a lifted piece undoes it. An empty list gives true.
bool CAssembleCup::AreAllPiecesPlaced() const
{
    for (const CSpyItem* piece : m_pieces)
        if (!piece->IsVisible())
            return false;
    return true;
}

// Compared by name, since the inventory's item and the room's item are different objects.
bool CAssembleCup::IsPiece(const CSpyItem* item) const
{
    if (!item)
        return false;
    for (const CSpyItem* piece : m_pieces)
        if (piece->GetName() == item->GetName())
            return true;
    return false;
}

// If B lists A, B is refused until A is disabled. A piece with no entry is always refused, one
// with an empty entry always accepted, and a listed name without a room item does not block.
bool CAssembleCup::CanPlacePiece(const CSpyItem* item)
{
    if (!item)
        return false;
    auto entry = m_dependencies.find(item->GetName());
    if (entry == m_dependencies.end())
        return false;
    for (const std::string& name : entry->second) {
        const CSpyItem* under = FindItem(name);
        if (under && !under->IsDisabled())
            return false;
    }
    return true;
}

// Checks each other visible piece that rests on this one. If C lists "A, B", A may go only while
// B, the last other name, is visible; if C lists just "A", nothing else holds it and A must stay.
bool CAssembleCup::CanTakePiece(const CSpyItem* item)
{
    if (!item)
        return false;
    for (const auto& [key, names] : m_dependencies) {
        const CSpyItem* owner = FindItem(key);
        // A hidden piece is not in place, so it needs no support.
        if (!owner || owner == item || !owner->IsVisible())
            continue;
        bool listed = false;
        // Compared by address, so the caller must pass the room's item, not the one from the
        // inventory.
        for (const std::string& name : names)
            listed = listed || FindItem(name) == item;
        if (!listed)
            continue;
        const CSpyItem* last = nullptr;
        for (const std::string& name : names) {
            const CSpyItem* other = FindItem(name);
            if (other && other != item)
                last = other;
        }
        if (!last || !last->IsVisible())
            return false;
    }
    return true;
}
