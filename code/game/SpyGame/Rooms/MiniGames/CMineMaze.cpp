/*
 * Plays a mine walked in the dark from cave to cave, ending when the saw is held in the target
 * cave. Loading reads the target cave and the items, Reset builds the caves and the darkness, and
 * Entry shows the current cave. Clicks set m_flashOn and m_ropePlaced, and CanGoThroughExit and
 * IsObjectAvailable turn the rope's progress into open exits and usable items. The win is kept as
 * the shown state of PUZZLEWON, not as a flag.
 */
#include "game/SpyGame/Rooms/MiniGames/CMineMaze.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

namespace {

const bool registeredCMineMaze = GetRoomClassRegistry().Register(CMineMaze::GetClassStaticName(), &CMineMaze::Create);

} // namespace

std::unique_ptr<CRoomBase> CMineMaze::Create() { return std::make_unique<CMineMaze>(); }

CMineMaze::CMineMaze() = default;

CMineMaze::~CMineMaze() = default;

void CMineMaze::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    // Without the section the target cave keeps its earlier value, 0 on a new room.
    if (m_settings.SelectSection("PuzzleData"))
        m_targetCave = m_settings.GetInt("targetCave");
    ReadMazeItems();
}

void CMineMaze::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    BuildMaze();
    m_reservedFlag = 0;
    m_ropePlaced = false;
    m_flashOn = false;
}

void CMineMaze::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // The light stays off unless TakeFlashlight finds HAVED_FLASH shown, so a later visit starts
    // lit without the flashlight being used again.
    m_flashOn = false;
    if (TakeFlashlight())
        PuzzleRoom::PlaySound(GetSound("cave_flashlight"));
    ShowCaveOnEntry(entryItem);
}

void CMineMaze::Leave()
{
    if (IsActive())
        GiveFlashlightBack();
    CRoomBase::Leave();
}

uint32_t CMineMaze::Update(float dt, bool paused)
{
    FollowMouse();
    return CRoomBase::Update(dt, paused);
}

bool CMineMaze::IsPuzzleSolved()
{
    CInventoryInterface* inventory = GetInventory();
    return inventory && inventory->HasItem("ELECTRIC_SAW") && m_caves && m_caves->GetCurrentCave() == m_targetCave;
}

void CMineMaze::FinishPickItem()
{
    CRoomBase::FinishPickItem();
    // Tested after the base has finished the pick, because the test looks for the saw in the
    // inventory.
    if (IsPuzzleSolved())
        ShowItem("PUZZLEWON", true);
}

bool CMineMaze::OnClickWithItem(float dt)
{
    if (m_pressed) {
        if (PuzzleRoom::IsNamed(m_itemOnCursor, "FLASH_INV")) {
            ReleaseItemOnCursor(true);
            ShowItem("HAVED_FLASH", true);
            PuzzleRoom::PlaySound(GetSound("cave_flashlight"));
            m_flashOn = true;
            return true;
        }
        if (PuzzleRoom::IsNamed(m_itemOnCursor, "ROPE") && PuzzleRoom::IsNamed(m_focusedItem, "BOARD")) {
            ReleaseItemOnCursor(true);
            PuzzleRoom::PlaySound(GetSound("cave_rope"));
            // The flag follows the success of ShowItem, while the rope has left the cursor and the
            // click is consumed either way.
            if (ShowItem("ROPE_WAY", true)) {
                Say("GoHere");
                m_ropePlaced = true;
            }
            return true;
        }
        // Anywhere else in the puddle's cave the rope gets a word, not a silent refusal.
        if (PuzzleRoom::IsNamed(m_itemOnCursor, "ROPE") && !m_ropePlaced && GetCurrentCave() == RopeCave) {
            Say("RopeWhere");
            return true;
        }
    }
    return CRoomBase::OnClickWithItem(dt);
}

bool CMineMaze::OnClick(float dt)
{
    CloseMessageOnPress();
    if (m_pressed && m_flashOn) {
        // A walk consumes the press, so the remarks below are only for presses that led through no
        // exit.
        if (WalkThroughFocused(true))
            return true;
        const std::string name = m_focusedItem ? m_focusedItem->GetName() : std::string();
        if (name.starts_with("BOOTS"))
            Say("WorkBoot");
        else if (name == "BOARD")
            Say(IsItemShown("ROPE_WAY") ? "BoardRope" : "Board");
        else if (name == "ROPE_WAY")
            Say("GoHere");
    } else if (m_pressed && m_focusedItem && m_focusedItem->GetName().find("EXIT") != std::string::npos) {
        Say("NoFlash");
    }
    return CRoomBase::OnClick(dt);
}

void CMineMaze::RenderItems()
{
    CRoomBase::RenderItems();
    RenderDarkness();
    // The win's plate is read in the light, over the darkness.
    if (CSpyItem* won = FindItem("PUZZLEWON"); won && won->IsVisible())
        won->Draw();
}

bool CMineMaze::CanGoThroughExit(int32_t cave, CSpyItem* exit)
{
    // In cave 5, EXIT2 and EXIT3 stay shut while ROPE_WAY exists among the room's items but is
    // hidden; once it is shown, the last line lets both through.
    if (cave == RopeCave && (PuzzleRoom::IsNamed(exit, "EXIT3") || PuzzleRoom::IsNamed(exit, "EXIT2")) &&
        HasItem("ROPE_WAY") && !IsItemShown("ROPE_WAY")) {
        Say("JumpPuddle");
        return false;
    }
    return !(cave == 11 && PuzzleRoom::IsNamed(exit, "EXIT5"));
}

bool CMineMaze::IsObjectAvailable(int32_t cave, CSpyItem* item)
{
    if (cave == RopeCave && PuzzleRoom::IsNamed(item, "ROPE_WAY") && !m_ropePlaced)
        return false;
    // The hooks and the ladder of cave 11 never become available in this room, in step with its
    // EXIT5, which stays shut.
    return !(cave == 11 && (PuzzleRoom::IsNamed(item, "HOOKS_IN") || PuzzleRoom::IsNamed(item, "LADDER_IN")));
}

bool CMineMaze::IsPuzzleWon() { return IsItemShown("PUZZLEWON"); }

void CMineMaze::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    // The order of these calls is the order of the saved fields, so moving one would misread
    // existing saves.
    SerializeBase<CRoomBase>(unit, *this);
    SerializeControls(unit);
    SerializeValue(unit, m_targetCave);
    SerializeValue(unit, m_reservedFlag);
    SerializeValue(unit, m_ropePlaced);
    SerializeValue(unit, m_flashOn);
}

bool CMineMaze::OnHint()
{
    // Each hint waits for the step before it: light, rope, saw. A won room that is lit and roped
    // returns true without a word.
    if (!m_flashOn)
        return PuzzleRoom::SayHint(*this, "HINT_FLASH");
    if (!m_ropePlaced)
        return PuzzleRoom::SayHint(*this, "HINT_ROPE");
    return IsPuzzleWon() || PuzzleRoom::SayHint(*this, "HINT_SAW");
}
