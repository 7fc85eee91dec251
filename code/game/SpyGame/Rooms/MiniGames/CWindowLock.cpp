/*
 * Runs a lock in two stages split by m_pinInserted. Before it is set, OnClickWithItem() judges
 * what is held over the keyhole or the shutter; after it, OnClick() passes the mouse position to
 * the CLockField, which is drawn over the room's items. A solved field leads to OnSolved(), which
 * Cheat() shares, and m_solved then ends the play. The field is built by Reset(), or by
 * Serialize() when there is none yet.
 */
#include "game/SpyGame/Rooms/MiniGames/CWindowLock.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/CLockField.h"
#include "game/SpyGame/puzzles/CLockSwitch.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"

namespace {

const bool registeredCWindowLock = GetRoomClassRegistry().Register(CWindowLock::GetClassStaticName(), &CWindowLock::Create);

constexpr int HintCount = 4;

// The switch parts showing gold.
int GoldParts(const CLockField& field)
{
    // Each switch adds 0, 1 or 2, one for each locked side.
    int count = 0;
    for (const auto& each : field.GetSwitches())
        count += int(each->IsLeftLocked()) + int(each->IsRightLocked());
    return count;
}

// Every switch shows gold on some part.
bool AllSwitchesGold(const CLockField& field)
{
    // A switch of kind 0 is passed over; one side locked is enough for the others. A field without
    // switches gives true.
    for (const auto& each : field.GetSwitches())
        if (each->GetKind() != 0 && !each->IsLeftLocked() && !each->IsRightLocked())
            return false;
    return true;
}

} // namespace

std::unique_ptr<CRoomBase> CWindowLock::Create() { return std::make_unique<CWindowLock>(); }

CWindowLock::CWindowLock() = default;

CWindowLock::~CWindowLock() = default;

CInventoryInterface* CWindowLock::Inventory() const { return PuzzleRoom::CurrentInventory(*this); }

void CWindowLock::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    m_soundSolve = GetSound("solve");
    m_soundUnlockWithHairpin = GetSound("unlock_with_hairpin");
    m_soundDetailMove = GetSound("detail_move");
    m_soundDetailLock = GetSound("detail_lock");
    m_soundDetailUnlock = GetSound("detail_unlock");
}

void CWindowLock::Reset()
{
    CRoomBase::Reset();
    // Destroys the old field first; the assignment alone would build the new one while the old
    // still existed.
    m_lockField.reset();
    m_lockField = std::make_unique<CLockField>(this, "TileFieldData");
    m_pinInserted = false;
    m_solved = false;
    // Counts from 1 because it is appended to the message name, as in HINT_PUZZLE1.
    m_hintIndex = 1;
}

void CWindowLock::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    CInventoryInterface* inventory = Inventory();
    CSpyItem* opened = FindItem("DOOR_OPENED");
    // The button is offered when the lock can be worked: the pin is at hand, or DOOR_OPENED shows
    // that it already went in.
    const bool offer = (inventory && inventory->HasItem("PIN")) || (opened && opened->IsVisible());
    if (offer && !m_roomFlags[2])
        PuzzleRoom::OfferSolveButton(*this, true);
}

void CWindowLock::OnSolved()
{
    PuzzleRoom::PlaySound(m_soundSolve);
    ShowItem("UNLOCKED", true);
    ShowItem("PUZZLEWON", true);
    m_solved = true;
    PuzzleRoom::OfferSolveButton(*this, false);
}

bool CWindowLock::OnClickWithItem(float dt)
{
    const bool pin = PuzzleRoom::LeftPressed() && PuzzleRoom::IsNamed(m_itemOnCursor, "PIN") && !m_pinInserted;
    // The shutter is the lock the player sees: the pin on it goes into its keyhole too.
    if (pin && (PuzzleRoom::IsNamed(m_focusedItem, "#M_KEYHOLE") || PuzzleRoom::IsNamed(m_focusedItem, "SHUTTER"))) {
        // Passing true uses the pin up, where false would hand it back.
        ReleaseItemOnCursor(true);
        ShowItem("#M_KEYHOLE", false);
        ShowItem("DOOR_OPENED", true);
        m_pinInserted = true;
        PuzzleRoom::PlaySound(m_soundUnlockWithHairpin);
        // The field is new to the player: say how it is worked.
        ShowMessage("MSG_PIN_IN", true);
        return true;
    }
    // Anywhere else the pin is kept, with a word on where it goes.
    if (pin && MouseInView()) {
        ShowMessage("MSG_PIN_WHERE", true);
        return true;
    }
    // Anything else held on the lock is kept, with a word on what opens it.
    if (PuzzleRoom::LeftPressed() && m_itemOnCursor && !m_pinInserted &&
        (PuzzleRoom::IsNamed(m_focusedItem, "#M_KEYHOLE") || PuzzleRoom::IsNamed(m_focusedItem, "SHUTTER"))) {
        CInventoryInterface* inventory = Inventory();
        // The answer depends on whether the player already owns the pin or has yet to find it.
        ShowMessage(inventory && inventory->HasItem("PIN") ? "MSG_LOCK_NOT_THAT_PIN" : "MSG_LOCK_NOT_THAT", true);
        return true;
    }
    return CRoomBase::OnClickWithItem(dt);
}

bool CWindowLock::OnClick(float dt)
{
    // Without the pin, after the win or without a press, the field gets no click.
    if (!m_pinInserted || m_solved || !PuzzleRoom::LeftPressed() || !m_lockField)
        return CRoomBase::OnClick(dt);
    auto* input = aInputServer::Get();
    if (!input)
        return CRoomBase::OnClick(dt);
    int x = 0, y = 0;
    input->GetMousePos(x, y);
    // Counted before the click so that locking can be told from unlocking. With two switches and
    // one gold part, locking the second gives 2 > 1 and the message; unlocking the first gives 0 >
    // 1, which fails, and no message.
    const int gold = GoldParts(*m_lockField);
    const int32_t result = m_lockField->OnClick(float(x), float(y));
    if (result == CLockField::Nothing)
        return CRoomBase::OnClick(dt);
    // Tested before the sounds, so the winning click plays the solve sound in place of a lock
    // sound.
    if (m_lockField->IsSolved()) {
        OnSolved();
        return true;
    }
    if (result == CLockField::Tile)
        PuzzleRoom::PlaySound(m_soundDetailMove);
    else if (result == CLockField::SwitchLocked)
        PuzzleRoom::PlaySound(m_soundDetailLock);
    else
        PuzzleRoom::PlaySound(m_soundDetailUnlock);
    // A part locked that turns every switch gold, and still shut: the tiles
    // are wrong, and the player is told how to go on.
    if (GoldParts(*m_lockField) > gold && AllSwitchesGold(*m_lockField))
        ShowMessage("MSG_NOT_RIGHT", true);
    return true;
}

void CWindowLock::RenderItems()
{
    CRoomBase::RenderItems();
    if (m_pinInserted && m_lockField)
        m_lockField->Render();
}

bool CWindowLock::OnHint()
{
    if (!m_pinInserted) {
        CInventoryInterface* inventory = Inventory();
        ShowMessage(inventory && inventory->HasItem("PIN") ? "HINT_USE_PIN" : "HINT_NO_PIN", true);
        return false;
    }
    // Four calls show HINT_PUZZLE1 to HINT_PUZZLE4 and leave the index at 5; later calls return
    // true without a message.
    if (m_hintIndex > HintCount)
        return true;
    ShowMessage("HINT_PUZZLE" + std::to_string(m_hintIndex), true);
    ++m_hintIndex;
    return false;
}

void CWindowLock::Cheat()
{
    CInventoryInterface* inventory = Inventory();
    // Without the pin in the inventory or in the lock, nothing here is solved and just the base
    // cheat runs.
    if (inventory && inventory->HasItem("PIN")) {
        inventory->DelItem("PIN");
        m_pinInserted = true;
    }
    if (m_pinInserted && !m_solved) {
        ShowItem("DOOR_OPENED", true);
        // Solves the field itself too, so that what is drawn agrees with m_solved.
        if (m_lockField)
            m_lockField->Solve();
        OnSolved();
    }
    CRoomBase::Cheat();
}

void CWindowLock::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    // The child block needs an object to read into, and a load may come before any Reset().
    if (!m_lockField)
        m_lockField = std::make_unique<CLockField>(this, "TileFieldData");
    SerializeChild(unit, *m_lockField);
    SerializeValue(unit, m_pinInserted);
    SerializeValue(unit, m_solved);
    // The solve sound is part of the save layout, between the flags and the hint index; the other
    // four are not stored and come from AfterLoadInit().
    SerializeSound(unit, m_soundSolve);
    SerializeValue(unit, m_hintIndex);
}
