/*
 * Adds a lock, a key and a pair of pliers to the sliding-block chest of CCarvedChest, which
 * supplies the base update, click and save steps called here. Progress is kept mostly in which
 * items are shown: with DOOR hidden the chest counts as open, with OBJE hidden the bar counts as
 * cut. OnClickWithItem makes both changes, while MaySkip and OnHint read them back. Cutting also
 * rebuilds m_blocks, so a block's index depends on whether the bar is still whole.
 */
#include "game/SpyGame/Rooms/MiniGames/CDonationBin.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

// The constant is there for its initialiser, which enters the factory under the class name during
// static initialisation.
const bool registeredCDonationBin = GetRoomClassRegistry().Register(CDonationBin::GetClassStaticName(), &CDonationBin::Create);

} // namespace

std::unique_ptr<CRoomBase> CDonationBin::Create() { return std::make_unique<CDonationBin>(); }

// Without an inventory only the last test can succeed. With the pliers held, no key and DOOR still
// shown, all three tests fail and the answer is false.
bool CDonationBin::MaySkip()
{
    CInventoryInterface* inventory = Inventory();
    const bool pliers = inventory && inventory->HasItem("PLIERS");
    if (pliers && inventory->HasItem("DONATIONBIN_KEY"))
        return true;
    if (pliers && !IsItemShown("DOOR"))
        return true;
    return !IsItemShown("DOOR") && !IsItemShown("OBJE");
}

void CDonationBin::Entry(CSpyItem* entryItem)
{
    // The qualified call goes straight to CRoomBase, so an Entry in CCarvedChest would not run.
    CRoomBase::Entry(entryItem);
    // A chest once solved offers no solve button again, also after a load.
    if (!m_won && MaySkip() && !m_roomFlags[2])
        PuzzleRoom::OfferSolveButton(*this, true);
    ShowItem("VISITED", true);
}

uint32_t CDonationBin::Update(float dt, bool paused)
{
    // Read before the base update, which may end the drag. Held before and -1 after marks the one
    // frame in which the block was let go, so the message is not repeated on later frames.
    const bool held = m_draggedBlock != -1;
    const uint32_t state = CCarvedChest::Update(dt, paused);
    // D let go under the slot while the bar still holds the chest: it cannot
    // come out yet, and the player is told why.
    if (held && m_draggedBlock == -1 && !m_won && IsItemShown("OBJE") && IsDUnderTheSlot())
        ShowMessage("CHEST_BAR_HOLDS", true);
    return state;
}

bool CDonationBin::IsDUnderTheSlot() const
{
    // The block is sought by its item's name because SplitBlock shifts the indices. If no block
    // carries OBJD the answer is false.
    for (const CChestBlock& block : m_blocks)
        if (block.item && block.item->IsName("OBJD"))
            return block.col == 2 && block.row == 0;
    return false;
}

bool CDonationBin::OnHint()
{
    // The order follows the chest backwards from solved: a closed door is mentioned before the
    // bar, since the key is needed first. Sliding is advised only when neither is left.
    if (m_won)
        ShowMessage("HINT_CHEST_DONE", true);
    else if (IsItemShown("DOOR"))
        ShowMessage("HINT_CHEST_KEY", true);
    else if (IsItemShown("OBJE"))
        ShowMessage("HINT_CHEST_CUT", true);
    else
        ShowMessage("HINT_CHEST_SLIDE", true);
    return false;
}

void CDonationBin::Cheat()
{
    CRoomBase::Cheat();
    // The same test that lets Entry offer the solve button, so a request made too early solves
    // nothing.
    if (MaySkip())
        OnPuzzleSolved();
}

bool CDonationBin::OnClick(float dt)
{
    // The note on the lid says where its key is: beside the chest, or carried.
    if (PuzzleRoom::LeftPressed() && m_focusedItem && m_focusedItem->IsName("PAPER") && !m_itemOnCursor &&
        !IsItemShown("ChestKey")) {
        ShowMessage("mira_chest_note_key_carried", true);
        return true;
    }
    return CCarvedChest::OnClick(dt);
}

bool CDonationBin::OnClickWithItem(float dt)
{
    CSpyItem* held = m_itemOnCursor;
    if (m_pressed && held && m_focusedItem) {
        if (held->IsName("DONATIONBIN_KEY") && m_focusedItem->IsName("LOCK")) {
            // Hiding DOOR is the step that records the opening: MaySkip and OnHint test that item,
            // not OPENED.
            for (const char* name : {"LOCK", "DOOR", "PAPER", "TEXT_FRONT"})
                ShowItem(name, false);
            ShowItem("OPENED", true);
            ShowMessage("OpenDoorBin", true);
            ReleaseItemOnCursor(true);
            ShowMessage("FirstMessage", true);
            Play(SoundKey);
            ShowItem("VISITED", true);
            return true;
        }
        if (held->IsName("PLIERS") && m_focusedItem->IsName("OBJE")) {
            EndWordOf("CHEST_BAR_HOLDS"); // the bar no longer holds
            SplitBlock();
            ReleaseItemOnCursor(true);
            Play(SoundCut);
            return true;
        }
    }
    return CRoomBase::OnClickWithItem(dt);
}

void CDonationBin::FinishPickItem()
{
    CRoomBase::FinishPickItem();
    // The first word has the key and the pliers lying beside the chest.
    EndWordOf("mira_chest_first");
}

// Replaces the bar by two blocks that together cover the same four cells. A bar at column 1, row 2
// gives OBJG at columns 1 and 2 and OBJH at columns 3 and 4, both in row 2.
void CDonationBin::SplitBlock()
{
    if (m_blocks.size() < 4)
        return;
    // Copied out first, because the erase below destroys the block they come from.
    const int32_t col = m_blocks[3].col, row = m_blocks[3].row;
    if (m_blocks[3].item)
        m_blocks[3].item->SetVisible(false);
    // Blocks behind the bar move down one index, so the former fifth block now stands at index 3,
    // the value WinningIndex returns. The halves are appended at the end to leave that order
    // alone.
    m_blocks.erase(m_blocks.begin() + 3);
    for (const auto& [name, at] : {std::pair<const char*, int32_t>{"OBJG", col}, {"OBJH", col + 2}}) {
        CChestBlock half;
        half.col = at;
        half.row = row;
        // Cell to screen position: column 3 with cells 40 wide and the chest's left edge at 100
        // gives 220.
        half.x = float(at) * m_cellWidth + m_chestLeft;
        half.y = float(row) * m_cellHeight + m_chestTop;
        half.width = uint16_t(CutToInt(2.f * m_cellWidth));
        half.height = uint16_t(CutToInt(m_cellHeight));
        // Offsets from the block's own column and row: two cells side by side, one row high.
        half.cells = {{0, 0, 1}, {1, 0, 1}};
        half.room = this;
        half.item = FindItem(name);
        half.CentreItem();
        if (half.item)
            half.item->SetVisible(true);
        m_blocks.push_back(std::move(half));
    }
}

void CDonationBin::OnWin()
{
    // D has left through the slot.
    ShowItem("OBJD", false);
    CInventoryInterface* inventory = Inventory();
    if (inventory) {
        inventory->PutItem("HOSE");
        // A chest solved by skipping can leave these tools in the bag, so whatever is still there
        // is taken out.
        for (const char* name : {"PLIERS", "DONATIONBIN_KEY"})
            if (inventory->HasItem(name))
                if (CSpyItem* removed = inventory->DelItem(name))
                    removed->SetVisible(false);
    }
    ShowItem("VISITED", true);
    Play(SoundSolve);
    ShowItem("PUZZLEWON", true);
}

void CDonationBin::Serialize(aSerialize::aSerializeUnit& unit, uint8_t version)
{
    // The base call has to come first, as the loop below corrects the blocks it has loaded.
    CCarvedChest::Serialize(unit, version);
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD)
        return;
    // Games saved before: the bar's halves two rows high, D left in the grid.
    for (CChestBlock& block : m_blocks) {
        const bool half = block.item && (block.item->IsName("OBJG") || block.item->IsName("OBJH"));
        // Four cells mark a half saved two rows high. Halves made by SplitBlock have two cells and
        // pass through unchanged.
        if (half && block.cells.size() == 4) {
            block.cells = {{0, 0, 1}, {1, 0, 1}};
            block.height = uint16_t(CutToInt(m_cellHeight));
            block.CentreItem();
        }
    }
    if (m_won)
        ShowItem("OBJD", false);
}
