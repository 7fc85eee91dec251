/*
 * Runs a safe whose coding drums sit behind a nailed board. A hammer on #M_GVOZD hides the board
 * and sets m_boardRemoved, from which point the drums are drawn; a press on the closed door then
 * asks the drum set whether its code is right. The drums need a step each frame to roll: OnClick()
 * gives it with the focused item, and Update() gives it without one when OnClick() did not run,
 * with m_drumsStepped telling the two cases apart.
 */
#include "game/SpyGame/Rooms/MiniGames/CTolvarCabinInteriorLockBox.h"

#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/MiniGames/Hammers.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"

namespace {

const bool registeredCTolvarCabinInteriorLockBox = GetRoomClassRegistry().Register(CTolvarCabinInteriorLockBox::GetClassStaticName(),
                                                        &CTolvarCabinInteriorLockBox::Create);

} // namespace

std::unique_ptr<CRoomBase> CTolvarCabinInteriorLockBox::Create()
{
    return std::make_unique<CTolvarCabinInteriorLockBox>();
}

CTolvarCabinInteriorLockBox::CTolvarCabinInteriorLockBox() = default;

CTolvarCabinInteriorLockBox::~CTolvarCabinInteriorLockBox() = default;

void CTolvarCabinInteriorLockBox::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    // The rest is setup for a fresh load; repeating it would initialise the drums again.
    if (!LoadedNow())
        return;
    const std::u16string code = m_hub ? m_hub->GetString("TRUE_CODE", m_name) : std::u16string();
    m_drums.OneTimeInit(this, GetSettings(), "Drum", "CODING_DRUM", "SYMBOL_REGION", code,
                        GetSound("floorsafe_turn_digit"));
    m_doorClosed = FindItem("DOOR_CLOSE");
}

void CTolvarCabinInteriorLockBox::Reset()
{
    CRoomBase::Reset();
    m_drums.Shuffle();
    m_boardRemoved = false;
    // Nail over board, both over the drums: a covered drum takes no click.
    m_items.BringToFrontByName("BOARD_OPEN", true);
    // Raised second, so that it ends above the board just brought forward.
    m_items.BringToFrontByName("#M_GVOZD", true);
}

void CTolvarCabinInteriorLockBox::Entry(CSpyItem* entryItem)
{
    // Takes the flag from the item, so a board that is already hidden, or absent, counts as
    // removed. This can set the flag but not clear it; Reset() does that.
    CSpyItem* board = FindItem("BOARD_OPEN");
    if (!board || !board->IsVisible())
        m_boardRemoved = true;
    CRoomBase::Entry(entryItem);
}

uint32_t CTolvarCabinInteriorLockBox::Update(float dt, bool paused)
{
    // Cleared before the base call because OnClick() sets it during that call; clearing it
    // afterwards would step the drums twice in a frame.
    m_drumsStepped = false;
    const uint32_t state = CRoomBase::Update(dt, paused);
    // A roll goes on to its end while the pointer is off the room (the panel, a message).
    if (IsActive() && !paused && !m_drumsStepped)
        m_drums.Update(nullptr, dt);
    return state;
}

void CTolvarCabinInteriorLockBox::Render()
{
    CRoomBase::Render();
    if (m_boardRemoved)
        m_drums.Render();
}

void CTolvarCabinInteriorLockBox::Cheat()
{
    CRoomBase::Cheat();
    m_drums.SetToCorrectCode();
}

void CTolvarCabinInteriorLockBox::OpenDoor()
{
    ShowItem("DOOR_OPEN", true);
    if (m_doorClosed)
        m_doorClosed->SetVisible(false);
    // An open door ends the word of an earlier wrong code.
    if (m_ui)
        m_ui->HideMessage();
    PuzzleRoom::PlaySound(GetSound("floorsafe_open"));
}

bool CTolvarCabinInteriorLockBox::OnClickWithItem(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem)
        return CRoomBase::OnClickWithItem(dt);
    if (!PuzzleRoom::IsNamed(m_focusedItem, "#M_GVOZD") || !PuzzleRoom::IsHammer(m_itemOnCursor))
        return CRoomBase::OnClickWithItem(dt);
    ShowItem("BOARD_OPEN", false);
    // The focused item is the nail here, as tested above.
    m_focusedItem->SetVisible(false);
    // The loose cover belongs to another room, so it is reached through the manager; hiding it
    // keeps the cabin in step with this close-up.
    if (m_roomsManager)
        if (CSpyItem* cover = m_roomsManager->GetItem("TolvarCabinInterior", "LOOSE_COVER"))
            cover->SetVisible(false);
    m_boardRemoved = true;
    m_entryWordEnds = true; // the tool did its work, and goes back
    ReleaseItemOnCursor(false);
    PuzzleRoom::PlaySound(GetSound("oldhouse_nail_getoff"));
    return true;
}

bool CTolvarCabinInteriorLockBox::OnClick(float dt)
{
    // Stepped on every call and not just on a press, since a roll needs the frame time.
    const bool drumClicked = m_drums.Update(m_focusedItem, dt);
    m_drumsStepped = true;
    // The null test on the focused item matters: if DOOR_CLOSE was not found, two null pointers
    // would compare equal and a press on nothing would count as the door.
    if (PuzzleRoom::LeftPressed() && m_focusedItem && m_focusedItem == m_doorClosed) {
        if (m_drums.IsCodeCorrect()) {
            OpenDoor();
        } else {
            PuzzleRoom::PlaySound(GetSound("floorsafe_open_attempt"));
            ShowMessage("MSG_WRONG_CODE", true);
        }
    }
    if (drumClicked)
        return true;
    return CRoomBase::OnClick(dt);
}

void CTolvarCabinInteriorLockBox::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    // The order of these blocks is the save layout. m_drumsStepped is left out because it holds
    // for one frame.
    SerializeChild(unit, m_drums);
    SerializeValue(unit, m_boardRemoved);
}
