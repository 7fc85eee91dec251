/*
 * Plays a dark mine whose way down is opened by hanging hooks and then a ladder in the hole of
 * cave 11. Reset builds the maze and clears the progress, and Entry restores the light and notes
 * whether the roll-up is held. A press first tries to walk, if the cursor is empty, and then goes
 * to UseOnHole, which sets the flags for hooks and ladder. Those flags decide what
 * CanGoThroughExit and IsObjectAvailable allow and which hint HintText picks. Pressing the camp
 * exit sets m_exitedToCamp, which changes what Leave and the next Entry do.
 */
#include "game/SpyGame/Rooms/MiniGames/CMineMaze5Inv.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

namespace {

// The constant exists for its initialiser, which adds the factory to the registry during static
// initialisation.
const bool registeredCMineMaze5Inv =
    GetRoomClassRegistry().Register(CMineMaze5Inv::GetClassStaticName(), &CMineMaze5Inv::Create);

constexpr int32_t HoleCave = 11;
constexpr int32_t CampCave = 17;

} // namespace

std::unique_ptr<CRoomBase> CMineMaze5Inv::Create() { return std::make_unique<CMineMaze5Inv>(); }

CMineMaze5Inv::CMineMaze5Inv() = default;

CMineMaze5Inv::~CMineMaze5Inv() = default;

void CMineMaze5Inv::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    ReadMazeItems();
}

void CMineMaze5Inv::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    BuildMaze();
    m_reservedFlag = 0;
    m_flashOn = m_hooksPlaced = m_ladderPlaced = m_exitedToCamp = m_hasRollUp = false;
}

void CMineMaze5Inv::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    m_flashOn = false;
    TakeFlashlight();
    // After the camp exit has been used, an entry opens the _BACK zoom room, and the cave is still
    // shown afterwards.
    if (m_exitedToCamp)
        OpenZoomRoom("_BACK");
    // The roll-up is looked for only on entry and then remembered until Reset, so its removal in
    // Leave does not undo the progress.
    if (CInventoryInterface* inventory = GetInventory(); inventory && inventory->HasItem("ROLL_UP"))
        m_hasRollUp = true;
    ShowCaveOnEntry(entryItem);
}

void CMineMaze5Inv::Leave()
{
    if (IsActive()) {
        // Until the camp exit is used the flashlight goes back to the inventory; after that it is
        // not returned and the roll-up is taken away instead.
        if (!m_exitedToCamp)
            GiveFlashlightBack();
        else if (CInventoryInterface* inventory = GetInventory())
            inventory->DelItem("ROLL_UP");
    }
    CRoomBase::Leave();
}

uint32_t CMineMaze5Inv::Update(float dt, bool paused)
{
    FollowMouse();
    return CRoomBase::Update(dt, paused);
}

std::string CMineMaze5Inv::HintText()
{
    CInventoryInterface* inventory = GetInventory();
    auto holds = [&](const char* name) { return inventory && inventory->HasItem(name); };
    if (GetCurrentCave() == HoleCave) {
        // The order of the tests matters. With the roll-up known and the hooks hung, a held ladder
        // gives HINT_NO_LADDER; once the ladder hangs too, the third test gives HINT_CLICK_LADDER.
        if (!m_hooksPlaced && m_hasRollUp && holds("HOOKS"))
            return "HINT_NO_HOOKS";
        if (!m_ladderPlaced && m_hasRollUp && holds("LADDER"))
            return "HINT_NO_LADDER";
        if (m_hooksPlaced && m_ladderPlaced && m_hasRollUp)
            return "HINT_CLICK_LADDER";
        if (m_ladderPlaced)
            return {};
        // Hooks hung but no ladder in the inventory ends in the empty text, which OnHint turns
        // into true.
        if (!m_hooksPlaced)
            return m_hasRollUp ? "HINT_CLICK_HOLE_HAVE_ROLLUP" : "HINT_CLICK_HOLE_NO_ROLLUP";
        return {};
    }
    if (!m_flashOn)
        return "HINT_USE_FLASH";
    if (m_hooksPlaced)
        return {};
    return m_hasRollUp ? "HINT_GO_HOLE_HAVE_ROLLUP" : "HINT_GO_HOLE_NO_ROLLUP";
}

bool CMineMaze5Inv::OnHint()
{
    const std::string text = HintText();
    if (text.empty())
        return true;
    Say(text);
    return false;
}

// With both pieces hung, hints stay open only in cave 11; in cave 17, for example, the result is
// false.
bool CMineMaze5Inv::CanUseHint() { return !(m_hooksPlaced && m_ladderPlaced && GetCurrentCave() != HoleCave); }

bool CMineMaze5Inv::OnClickWithItem(float dt)
{
    if (!m_pressed)
        return false;
    if (PuzzleRoom::IsNamed(m_itemOnCursor, "FLASH_INV")) {
        ReleaseItemOnCursor(true);
        ShowItem("HAVED_FLASH", true);
        m_flashOn = true;
        return true;
    }
    // Hooks, ladder and roll-up are still on the cursor here, so OnClick skips walking and hands
    // them to UseOnHole.
    return CMineMaze5Inv::OnClick(dt);
}

bool CMineMaze5Inv::OnClick(float dt)
{
    CloseMessageOnPress();
    if (!m_flashOn) {
        if (m_pressed)
            Say("MSG_TAKE_FLASH");
    } else if (m_pressed) {
        if (!m_itemOnCursor) {
            // The ladder and its hooks hang in the hole: a press on them climbs down it.
            const bool onLadder = GetCurrentCave() == HoleCave && m_ladderPlaced &&
                                  (PuzzleRoom::IsNamed(m_focusedItem, "LADDER_IN") ||
                                   PuzzleRoom::IsNamed(m_focusedItem, "HOOKS_IN"));
            // The hole is left by EXIT5 even though the press landed on the ladder or hooks, and
            // without the step sound, as for a press on EXIT5 itself.
            if (onLadder && WalkThrough(FindItem("EXIT5"), false))
                return true;
            if (WalkThroughFocused(!PuzzleRoom::IsNamed(m_focusedItem, "EXIT5")))
                return true;
            // Only the flag is set; the press still goes on to the base OnClick.
            if (GetCurrentCave() == CampCave && PuzzleRoom::IsNamed(m_focusedItem, "EXIT_TO_CAMP"))
                m_exitedToCamp = true;
        }
        UseOnHole();
    }
    return CRoomBase::OnClick(dt);
}

void CMineMaze5Inv::UseOnHole()
{
    const bool onHole = PuzzleRoom::IsNamed(m_focusedItem, "EXIT5");
    // The plan is read wherever it is held.
    if (PuzzleRoom::IsNamed(m_itemOnCursor, "ROLL_UP")) {
        Say("MSG_READ_PLAN");
        return;
    }
    // Without the roll-up, hooks or a ladder pressed on the hole fall to the last branch and get
    // MSG_NO_ROLL_UP, and the item stays on the cursor.
    if (m_hasRollUp && PuzzleRoom::IsNamed(m_itemOnCursor, "HOOKS")) {
        if (!onHole)
            Say("MSG_HOOKS_WANT_HOLE");
        if (onHole) {
            ReleaseItemOnCursor(true);
            if (ShowItem("HOOKS_IN", true)) {
                PuzzleRoom::PlaySound(GetSound("cave_hooks"));
                m_hooksPlaced = true;
                Say("MSG_HOOKS_IN");
            }
        }
    } else if (m_hasRollUp && PuzzleRoom::IsNamed(m_itemOnCursor, "LADDER")) {
        // The ladder needs the hooks first: on the hole without them it stays on the cursor and
        // gets MSG_LADDER_BEFORE_HOOKS.
        if (onHole && m_hooksPlaced) {
            ReleaseItemOnCursor(true);
            if (ShowItem("LADDER_IN", true)) {
                PuzzleRoom::PlaySound(GetSound("cave_ladder"));
                m_ladderPlaced = true;
                Say("MSG_LADDER_IN");
            }
        } else if (onHole) {
            Say("MSG_LADDER_BEFORE_HOOKS");
        } else {
            Say("MSG_HOOKS_WANT_HOLE");
        }
    } else if (!(m_hooksPlaced && m_ladderPlaced) && onHole) {
        if (m_hooksPlaced)
            Say("MSG_HOOKS_IN");
        else
            Say(m_hasRollUp ? "MSG_HAVE_ROLL_UP" : "MSG_NO_ROLL_UP");
    }
}

void CMineMaze5Inv::RenderItems()
{
    CRoomBase::RenderItems();
    RenderDarkness();
}

bool CMineMaze5Inv::CanGoThroughExit(int32_t cave, CSpyItem* exit)
{
    if (cave == HoleCave && PuzzleRoom::IsNamed(exit, "EXIT5"))
        return m_ladderPlaced;
    return true;
}

bool CMineMaze5Inv::IsObjectAvailable(int32_t cave, CSpyItem* item)
{
    // The saw in cave 9 cannot be used in this room, whatever the progress.
    if (cave == 9 && PuzzleRoom::IsNamed(item, "ELECTRIC_SAW"))
        return false;
    if (cave == HoleCave && PuzzleRoom::IsNamed(item, "HOOKS_IN"))
        return m_hooksPlaced;
    if (cave == HoleCave && PuzzleRoom::IsNamed(item, "LADDER_IN"))
        return m_ladderPlaced;
    return true;
}

void CMineMaze5Inv::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    // Fields are saved by position, so this order has to stay as it is for existing saves to load.
    SerializeBase<CRoomBase>(unit, *this);
    SerializeControls(unit);
    SerializeValue(unit, m_reservedFlag);
    SerializeValue(unit, m_flashOn);
    SerializeValue(unit, m_hooksPlaced);
    SerializeValue(unit, m_ladderPlaced);
    SerializeValue(unit, m_exitedToCamp);
    SerializeValue(unit, m_hasRollUp);
}
