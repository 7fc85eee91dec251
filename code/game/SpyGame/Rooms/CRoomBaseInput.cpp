// CRoomBase: the frame step, drawing, the mouse, the item on the cursor,
// click marks, cursors, messages and the solve operation.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemDoor.h"
#include "game/SpyGame/items/CSpyItemZoomRoom.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aAnim.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aCursorRecord.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aSound.h"

#include "platform/input/KeyTable.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// A view smaller than the screen in both directions is treated as a close-up: a press in the
// margin around it steps back.
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr int Pressed = 2;

// Exits are recognised by the text of the class name, so an exit class with another name would be
// handled as an ordinary item by Cheat, IsLiveTarget and MessageTakesPress.
bool IsExit(const CSpyItem* item)
{
    const std::string kind = item->GetClassName();
    return kind == "Door" || kind == "ZoomRoom";
}

// The room item an item of the inventory room was picked as (its counterpart
// is that key): a picked one first, else the first in room order; null when none.
const CSpyItem* FindRoomItemFor(const CRoomsManager& rooms, const ItemKey& inventoryKey)
{
    const CSpyItem* first = nullptr;
    for (const auto& [name, room] : rooms.GetRooms()) {
        if (name == ItemKey::InventoryRoom)
            continue;
        for (const CSpyItem* item : room->GetItemManager()->GetItems()) {
            if (!(item->GetInventoryItemKey() == inventoryKey))
                continue;
            if (item->IsPicked())
                return item;
            // Kept as the fallback while the search goes on, since a picked item in a later room
            // still takes precedence.
            if (!first)
                first = item;
        }
    }
    return first;
}

// Whose bad-use words a wrong use of the cursor item shows, and in which
// room's texts: an item of the inventory room has no words of its own, so the
// room item it was picked as speaks for it.
ItemKey BadUseKey(const CSpyItem& cursor, const CPersonageInterface& personage, const CRoomsManager* rooms)
{
    const ItemKey key = cursor.GetKey();
    // The rooms are searched only when the held item belongs to the inventory room and has no
    // bad-use text itself; otherwise its own key already names the right words.
    if (key.room != ItemKey::InventoryRoom || key.name.empty() || !rooms || !personage.GetBadUseText(key).empty())
        return key;
    const CSpyItem* source = FindRoomItemFor(*rooms, key);
    return source ? source->GetKey() : key;
}

} // namespace

// --- helpers -------------------------------------------------------------------

void CRoomBase::PlayRoomSound(aSound* sound) const
{
    // Null is accepted so that callers can pass on the result of GetSound, which is null for an
    // unknown id.
    if (sound)
        sound->Play(false, false);
}

void CRoomBase::SetPanelInteractive(bool on) const
{
    if (m_ui)
        m_ui->SetPanelInteractive(on);
}

void CRoomBase::SetItemsPanelAlpha() const
{
    // Two fades multiply here, the panel's own and the room's alpha: 0.5 and 0.5 show the panel at
    // 0.25.
    if (m_ui)
        m_ui->SetItemsPanelAlpha(m_itemsPanelFade * m_alpha);
}

void CRoomBase::HideItemsPanelDesc() const
{
    if (m_ui)
        m_ui->ShowItemsPanelDesc(false);
}

void CRoomBase::SetCursorByName(const std::string& name) const
{
    aCursorRecord cursor;
    // If the name is not found, the cursor set before stays in place.
    if (m_hub && m_hub->GetCursor(name, "Cursors", cursor))
        if (aGraphServer* graph = aGraphServer::get())
            graph->setCursor(cursor.handle, true);
}

// Samples the mouse and decides whether this frame counts as a press. With an item held it runs
// twice in a frame, from Update and from UpdateItemOnCursor, so a second call has to give the same
// answer as the first.
void CRoomBase::ReadMouse()
{
    m_pressed = false;
    if (aInputServer* input = aInputServer::Get()) {
        input->GetMousePos(m_mouseX, m_mouseY);
        const int left = input->GetMouseButtonState(aInputServer::Left);
        // An item dragged out of the strip is used where it is let go.
        const bool dropped = m_draggedFromStrip && m_itemOnCursor && left == aInputServer::Released;
        m_pressed = left == Pressed || dropped;
        // The drag flag falls at Up and not at Released, so the second read in the frame of the
        // release still sees the drop.
        if (left == aInputServer::Up)
            m_draggedFromStrip = false;
    }
}

bool CRoomBase::PutBackAsked()
{
    aInputServer* input = aInputServer::Get();
    return input && (input->GetMouseButtonState(aInputServer::Right) == Pressed ||
                     input->GetKeyState(plat::input::key::Escape) == Pressed);
}

// --- frame step ----------------------------------------------------------------

uint32_t CRoomBase::Update(float dt, bool paused)
{
    if (!IsActive())
        return m_state;
    ReadMouse();
    // Lasts until the next active frame; OnClick raises it when the wrong-click sound is played.
    m_badClick = false;
    m_ambience.Update(dt);
    if (!paused && m_hoverAnimVisible && m_hoverAnim)
        m_hoverAnim->update(dt);
    for (auto it = m_clickMarks.begin(); it != m_clickMarks.end();) {
        // A mark starts with life 1 and loses 2 a second, so it lasts half a second. Render uses
        // the same value as its opacity.
        it->life -= 2.f * dt;
        it = it->life <= 0.f ? m_clickMarks.erase(it) : it + 1;
    }
    if (m_personages && m_personages->GetCurrentPersonage() != m_personage)
        RefreshState(false);

    // The exit is looked for before m_items.Update, while it still counts as locked; if that
    // update opened it, this test would no longer match. The first match is taken, and it is
    // clicked further down, after the items have been updated.
    CSpyItem* autoExit = nullptr;
    for (CSpyItem* item : m_exitItems) {
        if (item->IsLocked() && item->GetAutoActivateOnUnlock() && item->CanUnlock()) {
            autoExit = item;
            break;
        }
    }
    m_items.Update(dt);
    if (m_itemOnCursor)
        UpdateItemOnCursor(dt);
    EndBadUseWord();
    EndTwinWord();
    EndEntryWord();
    if (autoExit && m_personage) {
        // The focus is set first because IsUseOneself is asked about the personage's focused item,
        // while OnClickAtFocusedItem works on m_focusedItem; both have to name the exit. A click
        // that succeeds ends the frame.
        m_personage->SetFocusedItem(autoExit->GetName());
        if (m_personage->IsUseOneself(m_personage->GetFocusedItem())) {
            m_focusedItem = autoExit;
            if (OnClickAtFocusedItem())
                return m_state;
        }
    }
    // A pause stops what follows: flights, hint timers, picks and presses. The ambience, click
    // marks and items above have already moved on.
    if (paused)
        return m_state;
    // A right click or Escape puts back what is held: a thing of the room
    // where it was taken, an inventory item into the inventory.
    if (m_itemOnCursor && PutBackAsked() && !PutCarriedBack() &&
        (m_itemOnCursor->IsPicked() || m_itemOnCursor->IsInventoryItem()))
        ReleaseItemOnCursor(false);

    UpdateVanish(dt);
    UpdateFlyToInventory(dt);
    // The panel is hidden when nothing flies or when the first flight has reached phase 2;
    // otherwise it fades in at m_itemsPanelFadeRate and stops at 1. The emptiness test has to come
    // first, since front() on an empty container is undefined.
    if (m_fly.empty() || m_fly.front().phase == 2)
        m_itemsPanelFade = 0.f;
    else if (m_itemsPanelFade < 1.f)
        m_itemsPanelFade = std::min(1.f, m_itemsPanelFade + m_itemsPanelFadeRate * dt);
    UpdateHintTimers(dt);

    // This has to precede the state check: the two pick states whose presses it keeps are not
    // StateRunning, so the function returns right below.
    KeepClickDuringPick();
    if (m_state != StateRunning)
        return m_state;
    // An automatic pick can change the state, hence the second check before presses are handled.
    AutoPickItems();
    if (m_state != StateRunning)
        return m_state;
    // The kept presses are answered one a frame, in the order they came, as
    // presses of that frame, with what was held then; a press meanwhile waits
    // behind them. Once the held thing changed, the rest were aimed otherwise.
    if (!m_clicksAfterPick.empty()) {
        // A new press joins the back of the queue before the front is taken, which keeps the order
        // of the presses.
        if (m_pressed)
            KeepPress();
        const KeptPress kept = m_clicksAfterPick.front();
        m_clicksAfterPick.pop_front();
        // The held item is compared with the one recorded at the press. After the first of three
        // kept presses takes something onto the cursor, the other two were aimed with an empty
        // hand and are dropped.
        if (m_itemOnCursor != kept.held) {
            m_clicksAfterPick.clear();
        } else if (kept.target->IsVisible() && !kept.target->IsDisabled()) {
            m_focusedItem = kept.target;
            // The stored position stands in for the real mouse so that LeadsBack and click marks
            // refer to the place that was pressed. The next ReadMouse brings the real position
            // back.
            m_mouseX = kept.x;
            m_mouseY = kept.y;
            m_pressed = true;
            s_answeringKeptPress = true;
            if (!m_itemOnCursor)
                OnClick(dt);
            else if (!GoThroughDoorHolding())
                OnClickWithItem(dt);
            s_answeringKeptPress = false;
            return m_state;
        }
        // A press of this frame has already been offered to KeepPress above, so it must not be
        // answered again as a direct click below.
        m_pressed = false;
    }

    // A drop from the strip is answered as a press of this frame, also where
    // a room reads the button itself.
    const aInputServer* input = aInputServer::Get();
    // ReadMouse sets m_pressed for a real press or for a drop, so a press without the button in
    // the Pressed state is a drop.
    const bool dropped = m_pressed && input && input->GetMouseButtonState(aInputServer::Left) != Pressed;
    // The destructor puts the flag back on each way out of the function, the early returns
    // included.
    struct DropAsPress {
        bool before;
        ~DropAsPress() { s_answeringKeptPress = before; }
    } const dropAsPress{std::exchange(s_answeringKeptPress, s_answeringKeptPress || dropped)};
    const bool overPanel = m_ui && m_ui->IsPointOverPanel(m_mouseX, m_mouseY);
    const bool overMessage = MessageTakesPress(m_mouseX, m_mouseY);
    m_mouseOverRoom = !overPanel && !overMessage;
    // The pointer can be over the room and over a message together, when MessageTakesPress left
    // the press to a live thing under the box; the message is then told that the press goes
    // through it.
    if (m_mouseOverRoom && m_pressed && m_ui && m_ui->IsPointOverMessage(m_mouseX, m_mouseY))
        m_ui->PassPressThroughMessage();
    if (!m_mouseOverRoom) {
        m_focusedItem = nullptr;
    } else {
        m_focusedItem = FindItemUnderCursor();
        if (!m_itemOnCursor) {
            // Hovering and presses inside the view go to OnClick. A press in the margin of a
            // close-up leaves it, unless it was meant for a message that has just gone.
            if (MouseInView() || !m_pressed) {
                OnClick(dt);
            } else if (m_view.width < ScreenWidth && m_view.height < ScreenHeight && !LateForMessage()) {
                m_state = StateBack;
                return m_state;
            }
        } else if (!GoThroughDoorHolding()) {
            OnClickWithItem(dt);
        }
        if (!m_itemOnCursor) {
            // The first way out under the pointer brings its tip.
            if (!PressLeadsBack() && m_focusedItem && !m_focusedItem->IsLocked() &&
                m_focusedItem->GetCursorName().find("arrow_") != std::string::npos &&
                !g_profile.transitionTrigger && !g_profile.tipShownTransition)
                g_profile.transitionTrigger = true;
            ShowFocusCursor();
        }
    }
    if (m_itemOnCursor && m_keepVisible && m_hub)
        SetCursorByName(m_hub->GetCursorName("inventory"));

    // Tested last and only while still running, so that an exit or a conversation begun by this
    // frame's click is not overwritten.
    if (m_state == StateRunning && IsSearchDone())
        m_state = StateSearchDone;
    return m_state;
}

// Shows the cursor that a given point would have. ShowFocusCursor reads the members, so position
// and focus are swapped in for the call and put back afterwards, leaving the room's own state as
// it was. Nothing happens while an item is held or over the panel or a message.
void CRoomBase::ShowPointerAt(int x, int y)
{
    if (m_itemOnCursor || m_state != StateRunning || !m_hub ||
        (m_ui && (m_ui->IsPointOverPanel(x, y) || m_ui->IsPointOverMessage(x, y))))
        return;
    const int mouseX = std::exchange(m_mouseX, x);
    const int mouseY = std::exchange(m_mouseY, y);
    // The position has to be exchanged before this line, since ItemUnderMouse reads m_mouseX and
    // m_mouseY.
    CSpyItem* const focused = std::exchange(m_focusedItem, ItemUnderMouse());
    ShowFocusCursor();
    m_mouseX = mouseX;
    m_mouseY = mouseY;
    m_focusedItem = focused;
}

void CRoomBase::ShowFocusCursor() const
{
    // Where a press steps back the pointer shows the way out.
    if (PressLeadsBack()) {
        if (m_hub)
            SetCursorByName(m_hub->GetCursorName("back", "arrow_down"));
    } else if (m_focusedItem) {
        SetCursorByName(m_focusedItem->IsLocked() ? m_focusedItem->GetLockCursorName()
                                                  : m_focusedItem->GetCursorName());
    }
}

// True when a message has just closed by itself or was clicked away at this spot. Update and
// OnClick ask before setting StateBack, so a press aimed at the message does not leave the room.
bool CRoomBase::LateForMessage() const
{
    return m_ui && (m_ui->IsMessageJustGoneByItself() || m_ui->IsMessageJustClickedAwayAt(m_mouseX, m_mouseY));
}

// The room's own backdrop is no way back: a press inside a close-up's frame
// never leaves it (its margin and the panel's BACK do).
bool CRoomBase::LeadsBack(const CSpyItem* item, int, int) const
{
    return item && item == m_backItem && item != m_background;
}

// Answers for the pointer what Update and OnClick decide for a press: margin of a close-up, or the
// back item. A change to either has to be repeated here, or the cursor would promise something
// else than the press does.
bool CRoomBase::PressLeadsBack() const
{
    if (!MouseInView())
        return m_view.width < ScreenWidth && m_view.height < ScreenHeight;
    return LeadsBack(m_focusedItem, m_mouseX, m_mouseY);
}

// With findAllMode on this is always false, so finishing the shown tasks does not end the room
// through Update.
bool CRoomBase::IsSearchDone() const
{
    return !g_profile.findAllMode && m_finishWhenSearchDone && m_personage && m_personage->IsISpyRoom(m_name) &&
           m_personage->IsRoomShownTasksDone(m_name);
}

// Gives no focus outside StateRunning. KeepPress calls ItemUnderMouse directly instead, because it
// needs the item while a pick is in progress.
CSpyItem* CRoomBase::FindItemUnderCursor()
{
    if (m_state != StateRunning)
        return nullptr;
    return ItemUnderMouse();
}

CSpyItem* CRoomBase::ItemUnderMouse()
{
    if (!MouseInView())
        return nullptr;
    // The draw order is walked backwards because what is drawn last lies on top. The held item is
    // skipped, since it moves with the pointer and could hide the thing it is to be used on.
    const auto& order = m_items.GetDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        CSpyItem* item = *it;
        if (item != m_itemOnCursor && item->IsVisible() && item->HitTest(m_mouseX, m_mouseY))
            return item;
    }
    return nullptr;
}

void CRoomBase::EndEntryWord()
{
    // A line that names a step ends with its step, read or not.
    if (IsStepDone(m_entryWord)) {
        EndWordOf(m_entryWord);
        m_entryWordEnds = false;
        m_entryWord.clear();
        return;
    }
    // The entry line told of the room before something was used up in it:
    // once read, it ends.
    if (!m_entryWordEnds || !m_ui || m_ui->IsMessageUnread())
        return;
    if (!m_entryWord.empty())
        EndWordOf(m_entryWord);
    m_entryWordEnds = false;
    m_entryWord.clear();
}

// Registers the test that tells when a step is done; a second call with the same id replaces the
// first. EndEntryWord asks it again in each active frame while its line is the entry word, so
// whatever the function captures must live as long as the entry.
void CRoomBase::NameStep(const std::string& textId, std::function<bool()> done) { m_steps[textId] = std::move(done); }

bool CRoomBase::IsStepDone(const std::string& textId) const
{
    const auto step = m_steps.find(textId);
    // An id without a test, or with an empty one, counts as not done; calling an empty
    // std::function would throw.
    return step != m_steps.end() && step->second && step->second();
}

// Makes the line the entry word, so that EndEntryWord closes it once its step is done. The end
// mark is lowered because it may still stand from an earlier line and would close this one as soon
// as it was read.
void CRoomBase::ShowStepLine(const std::string& textId)
{
    m_entryWord = textId;
    m_entryWordEnds = false;
    ShowMessage(textId, true);
}

void CRoomBase::EndBadUseWord()
{
    // While the item that was used wrongly is still held, its message stays; the check begins once
    // the cursor holds something else or nothing.
    if (!m_badUseItem || m_itemOnCursor == m_badUseItem || !m_ui)
        return;
    // Put back or used, the item's word still gets its time to be read.
    if (m_ui->IsMessageUnread())
        return;
    m_ui->CloseMessageShowing(m_badUseWord);
    m_badUseItem = nullptr;
    m_badUseWord.clear();
}

// An id does not tell which section its message came from, since ShowMessage uses either the
// room's or the investigation's, so the text is looked up in both and each one found is closed.
void CRoomBase::EndWordOf(const std::string& textId) const
{
    if (!m_ui || !m_hub)
        return;
    const aLocaleServer* texts = m_hub->GetLocaleServer();
    for (const std::string& section : {m_name, m_investigationName})
        if (const std::u16string* text = texts->FindString(textId, section))
            m_ui->CloseMessageShowing(*text);
}

// Presses made during a pick are stored, not lost; Update answers them one a frame after the state
// is back to running.
void CRoomBase::KeepClickDuringPick()
{
    if ((m_state == StatePickWaiting || m_state == StatePicked) && m_pressed)
        KeepPress();
}

// Tells whether a press on the item could lead to something: a quest or spy item, an exit, a thing
// usable by itself, or one that accepts what is held. The back item and disabled items do not
// count.
bool CRoomBase::IsLiveTarget(const CSpyItem* item) const
{
    if (!item || item->IsDisabled() || item == m_backItem)
        return false;
    if (item->IsQuestItem() || item->IsISpyItem() || IsExit(item))
        return true;
    const ItemKey key(m_name, item->GetName());
    return m_personage && (m_personage->IsUseOneself(key) ||
                           (m_itemOnCursor && m_personage->CanUseItemTo(m_itemOnCursor->GetName(), key)));
}

// Needs x and y to be the current mouse position: the box is tested with them, but the thing
// underneath with m_mouseX and m_mouseY.
bool CRoomBase::MessageTakesPress(int x, int y)
{
    if (!m_ui || !m_ui->IsPointOverMessage(x, y))
        return false;
    // The box lies over the room's lower part: a thing to click under it
    // still takes the press, and the box closes as it does on any press. A
    // way out under it does not: a press aimed at the box would leave too.
    const CSpyItem* under = ItemUnderMouse();
    return !IsLiveTarget(under) || IsExit(under);
}

// Stores a press with its target, the held item and the position. An item has at most one entry,
// so repeated clicks on it are answered once. Presses on empty ground, on a disabled item or on
// the one being picked are not stored.
void CRoomBase::KeepPress()
{
    if (m_ui && (m_ui->IsPointOverPanel(m_mouseX, m_mouseY) || MessageTakesPress(m_mouseX, m_mouseY)))
        return;
    CSpyItem* item = ItemUnderMouse();
    const bool known = std::any_of(m_clicksAfterPick.begin(), m_clicksAfterPick.end(),
                                   [item](const KeptPress& kept) { return kept.target == item; });
    // Something held keeps its press for the item under it, as it was aimed.
    if (item && item != m_pickedItem && !item->IsDisabled() && !known)
        m_clicksAfterPick.push_back({item, m_itemOnCursor, m_mouseX, m_mouseY});
}

// --- clicks --------------------------------------------------------------------

bool CRoomBase::OnClick(float)
{
    // Tries the meanings of a press in order: way back, conversation, lock, picking, use by
    // itself, and last a mere thought. True means the press was taken; whatever falls through ends
    // with the wrong-click sound and false.
    CSpyItem* item = m_focusedItem;
    if (!item) {
        if (m_pressed && MouseInView())
            PlayRoomSound(m_soundBadClick);
        return false;
    }
    if (!m_pressed || !m_personage)
        return false;
    if (item == m_backItem) {
        // The back item can refuse to lead back, for instance when it is also the room's backdrop;
        // the press then counts as a wrong click.
        if (!LeadsBack(item, m_mouseX, m_mouseY)) {
            PlayRoomSound(m_soundBadClick);
            return false;
        }
        if (LateForMessage())
            return false;
        m_state = StateBack;
        return true;
    }
    m_personage->SetFocusedItem(item->GetName());
    // The flag is lowered first so that the conversation starts once. With StateConversation set,
    // OnClickAtFocusedItem further down only stores the click, and ResumeDeferredClick carries it
    // out later.
    if (item->IsDialogPending()) {
        item->SetDialogPending(false);
        m_state = StateConversation;
    }
    if (item->IsLocked()) {
        ShowMessage(m_personage->GetSayAtBadClickUseItem(m_personage->GetFocusedItem()), true);
    } else {
        if (m_personage->IsItemUseful(m_personage->GetFocusedItem())) {
            // An item meant for the cursor is tried there first; if it cannot be taken that way,
            // PickItem gets its turn.
            if (item->IsCursorItem() && TakeItemToCursor(item))
                return true;
            if (PickItem(item, true, 0.f, 0.f))
                return true;
        }
        if (m_personage->IsUseOneself(m_personage->GetFocusedItem())) {
            if (OnClickAtFocusedItem())
                return true;
        } else if (!item->IsQuestItem()) {
            // The item is of no use to this personage now, so a remark is shown. Its hint has done
            // its work and stops, and the candidate lists are rebuilt.
            ShowMessage(m_personage->GetThinkAboutFocusedItem(), true);
            StopHintForItem(item);
            UpdateHintItems();
        }
    }
    aSound* sound = item->GetBadClickUseSound() ? item->GetBadClickUseSound() : m_soundBadClick;
    // The item's own sound goes before the room's. While a message sound is playing nothing is
    // played over it, and m_badClick then stays false.
    if (sound && !(m_soundMessage && m_soundMessage->IsPlaying())) {
        sound->Play(false, false);
        m_badClick = true;
        m_clickSoundPlayed = true;
    }
    return false;
}

bool CRoomBase::OnClickWithItem(float)
{
    CSpyItem* cursor = m_itemOnCursor;
    if (!cursor)
        return false;
    // Chosen before the outcome is known, but played only at the end, after a use that failed.
    aSound* sound = cursor->GetBadApplySound() ? cursor->GetBadApplySound() : m_soundBadClick;
    if (m_focusedItem) {
        // The personage learns of the focused item even without a press, so its focus follows the
        // pointer.
        if (m_personage)
            m_personage->SetFocusedItem(m_focusedItem->GetName());
        if (!m_pressed || !m_personage)
            return false;
        if (m_personage->CanUseItemTo(cursor->GetName(), m_personage->GetFocusedItem()) && ApplyItemToFocused())
            return true;
        // The words may belong to another room, that of the item the held one was picked as, so
        // the text is shown from words.room and not from this room's section.
        const ItemKey words = BadUseKey(*cursor, *m_personage, m_roomsManager);
        const std::string text = m_personage->GetBadUseText(words);
        if (!text.empty()) {
            ShowMessageIn(text, words.room);
            // Item and text are remembered together so that EndBadUseWord can later close this
            // very message.
            m_badUseItem = cursor;
            m_badUseWord = m_hub ? m_hub->GetString(text, words.room) : std::u16string();
        }
    } else if (!MouseInView() || !m_pressed) {
        return false;
    }
    PlayRoomSound(sound);
    // Reached only by a press that failed, on a thing or on empty ground; a successful use has
    // returned above.
    if (m_roomFlags[3])
        AddClickMark(float(m_mouseX), float(m_mouseY));
    return false;
}

// A press on an open door or close-up while something is held goes through
// it: the held thing goes back where it belongs as the room is left. A door
// the held thing is for takes it instead.
bool CRoomBase::GoThroughDoorHolding()
{
    CSpyItem* door = m_focusedItem;
    // A thing of the room carried to a close-up is for what the room does
    // with it there (the saw mill's nozzle on the casing): only an inventory
    // item opens a close-up (the investigation hands it on, still held).
    const bool closeUp = dynamic_cast<CSpyItemZoomRoom*>(door) && m_itemOnCursor &&
                         m_itemOnCursor->IsInventoryItem();
    if (!m_pressed || !door || !m_personage || door->IsLocked() ||
        !(dynamic_cast<CSpyItemDoor*>(door) || closeUp))
        return false;
    m_personage->SetFocusedItem(door->GetName());
    // False hands the press on to OnClickWithItem, which applies the held item to the door.
    // Opening the door here would make that use impossible.
    if (m_personage->CanUseItemTo(m_itemOnCursor->GetName(), m_personage->GetFocusedItem()))
        return false;
    // If the door refuses the click, the caller gets false and treats the press as an ordinary use
    // of the held item.
    return OnClickAtFocusedItem();
}

// The focused item decides through TryApplyItem; if it refuses, nothing is reported or released
// here. On success the personage is told, the hint ends and the room is refreshed before the
// cursor is emptied.
bool CRoomBase::ApplyItemToFocused()
{
    CSpyItem* cursor = m_itemOnCursor;
    CSpyItem* focused = m_focusedItem;
    if (!cursor || !focused || !focused->TryApplyItem(cursor->GetName()))
        return false;
    if (m_personage) {
        m_personage->OnApplyItemToFocusedItem(cursor->GetName());
        ShowMessage(m_personage->GetSuccessApplyText(cursor->GetName()), true);
    }
    m_entryWordEnds = true;
    StopHintForItem(focused);
    RefreshState(false);
    if (m_cursorBigItem) {
        m_systemCursorOverRoom = true;
        m_cursorBigItem = nullptr;
    }
    // Comes last because the steps above still need the held item. One marked as not vanishing is
    // released as not used up, so it can go back to the inventory.
    ReleaseItemOnCursor(!cursor->GetNotVanishOnApply());
    return true;
}

bool CRoomBase::OnClickAtFocusedItem()
{
    CSpyItem* item = m_focusedItem;
    // A conversation comes before the click: the item is only stored, and the effects follow in
    // ResumeDeferredClick. An unlocked item still answers true, so OnClick returns without the
    // wrong-click sound.
    m_deferredClick = m_state == StateConversation;
    if (m_deferredClick) {
        m_deferredItem = item;
        return item && !item->IsLocked();
    }
    if (!item || !item->OnClick())
        return false;
    StopHintForItem(item);
    // The exit is only recorded here, as a state and a target. The room is left when GetDoorTarget
    // or GetZoomRoomTarget is asked.
    if (auto* door = dynamic_cast<CSpyItemDoor*>(item)) {
        m_exitTarget = door->GetUseRoom();
        m_state = StateDoor;
    } else if (auto* zoom = dynamic_cast<CSpyItemZoomRoom*>(item)) {
        m_exitTarget = zoom->GetUseRoom();
        m_state = StateZoomRoom;
    }
    if (m_personage) {
        // The text is asked for before the click is reported, so it is the one that applies ahead
        // of this click.
        ShowMessage(m_personage->GetFocusedClickUseText(), true);
        m_personage->OnClickAtFocusedItem(m_personage->GetFocusedItem());
    }
    RefreshState(false);
    AutoPickItems();
    return true;
}

void CRoomBase::ResumeDeferredClick()
{
    if (!m_deferredClick)
        return;
    // The state must already have left StateConversation, which TakePendingDialog sees to.
    // Otherwise OnClickAtFocusedItem would just store the click again, and the two lines after it
    // would discard it.
    m_focusedItem = m_deferredItem;
    m_deferredClick = false;
    OnClickAtFocusedItem();
    m_deferredItem = nullptr;
    m_deferredClick = false;
}

// Hands out a waiting conversation once: the state returns to running, so the next call gives
// false. True with an empty string is possible when no item is focused.
bool CRoomBase::TakePendingDialog(std::string& conversation)
{
    conversation.clear();
    if (m_state != StateConversation)
        return false;
    if (m_focusedItem)
        conversation = m_focusedItem->GetPersonagesDialog();
    m_state = StateRunning;
    return true;
}

// Gives the text for the exit under the pointer, either the word BACK or the name of the target
// room, and also chooses the hover animation that Update advances and Render draws. False means
// there is no text, though the arrow may still be shown.
bool CRoomBase::GetHoveredExit(std::string& text)
{
    text.clear();
    m_hoverAnimVisible = false;
    CSpyItem* item = m_focusedItem;
    if (!item) {
        m_hoverAnim = nullptr;
        return false;
    }
    if (item == m_backItem) {
        if (!LeadsBack(item, m_mouseX, m_mouseY)) {
            m_hoverAnim = nullptr;
            return false;
        }
        text = "BACK";
        return true;
    }
    if (auto* zoom = dynamic_cast<CSpyItemZoomRoom*>(item)) {
        if (aAnim* anim = zoom->GetArrowAnim()) {
            m_hoverAnimVisible = true;
            // play() is called only when another animation takes over, not in each frame the
            // pointer rests on the exit.
            if (anim != m_hoverAnim) {
                m_hoverAnim = anim;
                m_hoverAnimPosition = zoom->GetArrowPos();
                anim->play();
            }
        }
        // Tested after the arrow was set up, so a close-up can show its arrow without its name.
        if (!zoom->GetShowRoomName())
            return false;
        text = zoom->GetUseRoom();
        return true;
    }
    if (auto* door = dynamic_cast<CSpyItemDoor*>(item)) {
        if (!door->GetShowRoomName())
            return false;
        text = door->GetUseRoom();
        return true;
    }
    m_hoverAnim = nullptr;
    return false;
}

// Opens a close-up without a click on an item: it sets the same state and target as
// OnClickAtFocusedItem, to be fetched through GetZoomRoomTarget.
void CRoomBase::OpenZoomRoom(const std::string& room)
{
    m_exitTarget = room;
    m_state = StateZoomRoom;
}

std::string CRoomBase::GetDoorTarget()
{
    if (m_state != StateDoor)
        return {};
    // Asking for the target also leaves the room, so this is not a plain getter; in other states
    // it returns an empty string and leaves nothing.
    Leave();
    return m_exitTarget;
}

std::string CRoomBase::GetZoomRoomTarget()
{
    if (m_state != StateZoomRoom)
        return {};
    Leave();
    return m_exitTarget;
}

// --- the item on the cursor ----------------------------------------------------

void CRoomBase::SetItemOnCursor(CSpyItem* item, CSpyItem* bigItem, std::shared_ptr<aVec2> hotspot, bool keepVisible)
{
    m_keepVisible = keepVisible;
    // An item taken from the room was hidden while held, so it is shown again when another one
    // replaces it or the cursor is emptied. For the same item this is skipped.
    if (m_itemOnCursor && m_itemOnCursor != item && !m_itemOnCursor->IsVisible())
        m_itemOnCursor->SetVisible(true);
    m_itemOnCursor = item;
    m_cursorBigItem = bigItem;
    if (item && !bigItem && m_personage) {
        const ItemKey key(m_name, item->GetName());
        ItemKey big = m_personage->GetCursorBigItem(key);
        if (!big.name.empty()) {
            // A big item named without a room is taken to be in this one; for another room the
            // rooms manager looks it up, and without a manager there is none.
            if (big.room.empty())
                big.room = key.room;
            if (big.room == m_name)
                m_cursorBigItem = FindItem(big.name);
            else
                m_cursorBigItem = m_roomsManager ? m_roomsManager->GetItemByKey(big) : nullptr;
        }
        m_systemCursorOverRoom = !m_personage->IsHideCursorInRoom(key);
    }
    if (!item) {
        m_systemCursorOverRoom = m_systemCursorElsewhere = true;
        SetPanelInteractive(true);
    } else if (item->IsInventoryItem()) {
        if (m_ui)
            m_ui->ShowInventoryPanel();
        SetPanelInteractive(true);
        // The first item held brings the tip on how it goes back.
        if (!g_profile.tipShownHeldItem)
            g_profile.heldItemTrigger = true;
    } else {
        // A thing of the room does not belong in the inventory, so the panel takes no input while
        // it is held. It is hidden in its place because it is drawn at the cursor, unless the
        // caller wants it to stay visible.
        SetPanelInteractive(false);
        if (!keepVisible)
            item->SetVisible(false);
    }
    // The hotspot is copied, so a later change to the caller's vector does not move the held item.
    m_hotspot = hotspot ? std::make_shared<aVec2>(*hotspot) : nullptr;
    // Places the item at once, so it is not drawn at an old position before the next Update.
    UpdateItemOnCursor(0.f);
}

// A lighter form of SetItemOnCursor: the item's visibility stays as it is, no big item is looked
// up and no hotspot is kept. The panel is switched off for whatever is held, inventory items
// included.
void CRoomBase::InheritItemOnCursor(CSpyItem* item)
{
    m_itemOnCursor = item;
    m_cursorBigItem = nullptr;
    m_hotspot.reset();
    if (item) {
        SetPanelInteractive(false);
    } else {
        m_systemCursorOverRoom = m_systemCursorElsewhere = true;
        SetPanelInteractive(true);
    }
    UpdateItemOnCursor(0.f);
}

// A picked item is left to the inventory's ReleaseCursorItem, which is told whether it was used
// up. An inventory item that is not marked as picked is added back unless used up. Anything else
// merely leaves the cursor.
void CRoomBase::ReleaseItemOnCursor(bool usedUp)
{
    if (CSpyItem* item = m_itemOnCursor) {
        // The mark is only raised here; one set earlier, as by ApplyItemToFocused, survives a
        // release that uses nothing up.
        m_entryWordEnds = m_entryWordEnds || usedUp;
        if (item->IsPicked()) {
            if (m_personage)
                m_personage->GetInventory().ReleaseCursorItem(usedUp);
        } else if (item->IsInventoryItem() && !usedUp && m_personage) {
            m_personage->GetInventory().AddItem(item);
        }
    }
    m_itemOnCursor = m_cursorBigItem = nullptr;
    m_systemCursorOverRoom = m_systemCursorElsewhere = true;
    m_keepVisible = false;
    SetPanelInteractive(true);
}

void CRoomBase::UpdateItemOnCursor(float dt)
{
    // Reading the mouse here overwrites m_pressed and the position, including values that Update
    // put in for a kept press. Code that runs after SetItemOnCursor cannot count on them any more.
    ReadMouse();
    const aVec2 mouse{float(m_mouseX), float(m_mouseY)};
    if (MouseInView() && m_cursorBigItem) {
        // A hotspot given by the caller is added to the mouse position, while the item's own is
        // subtracted. With the mouse at (100, 100) and a spot of (10, 5) the results are (110,
        // 105) and (90, 95).
        const aVec2 spot = m_hotspot ? *m_hotspot : m_cursorBigItem->GetCursorHotSpot();
        const float sign = m_hotspot ? 1.f : -1.f;
        m_cursorBigItem->SetPosition(aVec2(mouse.x + sign * spot.x, mouse.y + sign * spot.y), true);
        // Shown just for its Update and hidden again, so that ItemUnderMouse does not find it.
        // RenderItemOnCursor does the same around its draw.
        m_cursorBigItem->SetVisible(true);
        m_cursorBigItem->Update(dt);
        m_cursorBigItem->SetVisible(false);
    } else if (m_itemOnCursor) {
        m_itemOnCursor->SetPosition(mouse, true);
        const aVec2 spot = m_hotspot ? *m_hotspot : m_itemOnCursor->GetCursorHotSpot();
        const float sign = m_hotspot ? 1.f : -1.f;
        // Kept apart from the item's own position, which is the bare mouse point;
        // RenderItemOnCursor draws at this one.
        m_iconPosition = aVec2(mouse.x + sign * spot.x, mouse.y + sign * spot.y);
    }
}

void CRoomBase::RenderItemOnCursor()
{
    // What is held has three looks: the big item inside the view, the icon over the panel or when
    // the item asks for it, and otherwise the item itself at m_iconPosition.
    if (!IsActive() || !m_itemOnCursor)
        return;
    const bool overPanel = m_ui && m_ui->IsPointOverPanel(m_mouseX, m_mouseY);
    if (MouseInView() && !overPanel && m_cursorBigItem) {
        m_cursorBigItem->SetVisible(true);
        m_cursorBigItem->ShowIncluded(false);
        m_cursorBigItem->Draw();
        m_cursorBigItem->SetVisible(false);
        m_cursorBigItem->ShowIncluded(true);
        return;
    }
    if ((overPanel || m_itemOnCursor->GetIconOnCursor()) && m_itemOnCursor->IsInventoryItem()) {
        m_itemOnCursor->DrawIcon(true);
        return;
    }
    m_itemOnCursor->DrawAt(m_iconPosition, m_itemOnCursor->GetColor());
}

void CRoomBase::RenderOverInterface()
{
    if (IsActive() && !m_fly.empty())
        RenderFlyToInventory();
}

// --- drawing -------------------------------------------------------------------

void CRoomBase::AddClickMark(float x, float y)
{
    if (!m_clickMarkImage)
        return;
    // Stores the corner, not the centre, so Render can draw without an offset. The halves are
    // whole numbers: an image 15 wide shifts by 7.
    m_clickMarks.push_back({x - float(m_clickMarkImage->getWidth() / 2), y - float(m_clickMarkImage->getHeight() / 2),
                            1.f});
}

void CRoomBase::Render()
{
    if (!IsActive() && m_state != StateReady)
        return;
    aGraphServer* graph = aGraphServer::get();
    if (aInputServer* input = aInputServer::Get()) {
        int x = 0, y = 0;
        input->GetMousePos(x, y);
        // Off the screen the system cursor is visible whatever is held; on it, the view and the
        // rest have separate switches, and the panel counts as the rest.
        bool visible = true;
        if (x >= 0 && y >= 0 && x < ScreenWidth && y < ScreenHeight) {
            const bool overPanel = m_ui && m_ui->IsPointOverPanel(x, y);
            visible = m_view.Contains(x, y) && !overPanel ? m_systemCursorOverRoom : m_systemCursorElsewhere;
        }
        // The mouse is set up again only when its visibility has to change, and the position read
        // above is written back afterwards so that the pointer stays where it was.
        if (input->IsNonExclusive() != visible) {
            input->InitMouse(visible, false);
            input->SetMousePos(x, y);
        }
    }
    // Drawing is limited to the room's view within the viewport already in force, which is put
    // back once the click marks are drawn.
    const aRect previous = graph ? graph->getViewport() : aRect();
    if (graph)
        graph->setViewport(m_view.Intersect(previous));

    // Items that vanish or fly have drawing steps of their own, so they are hidden before
    // RenderItems to keep them from appearing twice.
    for (VanishRecord& record : m_vanish)
        record.item->SetVisible(false);
    for (FlyRecord& record : m_fly)
        record.item->SetVisible(false);
    RenderItems();
    if (m_hoverAnimVisible && m_hoverAnim)
        m_hoverAnim->draw(m_hoverAnimPosition.x, m_hoverAnimPosition.y, 0xFFFFFFFFu);
    RenderVanish();
    RenderHintRings();
    // The remaining life becomes the alpha byte: 0.5 gives 127. Life stays above 0 here because
    // Update removes marks that reach it.
    if (m_clickMarkImage)
        for (const ClickMark& mark : m_clickMarks)
            m_clickMarkImage->draw(mark.x, mark.y, (uint32_t(255.f * mark.life) << 24) | 0x00FFFFFFu);

    if (graph)
        graph->setViewport(previous);
    SetItemsPanelAlpha();
}

// --- messages and lookups ------------------------------------------------------

void CRoomBase::ShowMessageIn(const std::string& textId, const std::string& section)
{
    if (m_ui)
        m_ui->ShowMessage(textId, section, true);
}

void CRoomBase::ShowMessage(const std::string& textId, bool inRoomSection)
{
    // An empty id shows nothing, so callers can pass on what the personage returns without testing
    // it.
    if (!textId.empty())
        ShowMessageIn(textId, inRoomSection ? m_name : m_investigationName);
}

void CRoomBase::ShowMessageText(const std::u16string& text)
{
    if (text.empty() || !m_ui)
        return;
    m_ui->ShowMessageText(text, true);
}

void CRoomBase::ShowMessageAnySection(const std::string& textId)
{
    if (textId.empty() || !m_hub)
        return;
    const aLocaleServer* texts = m_hub->GetLocaleServer();
    // The room's text goes before the investigation's when both have the id; with neither, nothing
    // is shown.
    if (texts->FindString(textId, m_name))
        ShowMessageIn(textId, m_name);
    else if (texts->FindString(textId, m_investigationName))
        ShowMessageIn(textId, m_investigationName);
}

aSound* CRoomBase::GetSound(const std::string& id)
{
    if (!m_hub)
        return nullptr;
    aSoundManager* sounds = m_hub->GetSoundManager();
    // The room's own sound goes before the one stored outside its section. Null means that neither
    // exists or that there is no hub.
    if (sounds->HasSound(id, m_name))
        return sounds->GetSound(id, m_name);
    if (sounds->HasSound(id, ""))
        return sounds->GetSound(id, "");
    return nullptr;
}

// --- the solve operation -------------------------------------------------------

void CRoomBase::Cheat()
{
    // Does what the player's clicks would do, item by item: picks what is useful, clicks what can
    // be used, and applies inventory items to locks. It works on the personage and the items
    // directly and shows no messages itself.
    if (m_state != StateRunning)
        return;
    FinishPickEffects();
    // An item is clicked at most once in the whole run, so a thing that can be clicked again and
    // again does not use up the passes.
    std::set<CSpyItem*> clicked;
    bool progress = true;
    // A pass ends at its first successful click or applied item and the scan starts over, because
    // that step may have opened the way for items already passed. A pass without such a step is
    // the last, and 16 bounds the total. Picks alone do not call for another pass.
    for (int pass = 0; pass < 16 && progress && m_personage; ++pass) {
        progress = false;
        for (CSpyItem* item : m_items.GetItems()) {
            if (item->IsDisableCheat())
                continue;
            // A zero-length update lets the item take account of earlier steps before its
            // visibility and lock are tested.
            item->Update(0.f);
            m_personage->SetFocusedItem(item->GetName());
            const ItemKey key = m_personage->GetFocusedItem();
            if (!item->IsVisible())
                continue;
            if (!item->IsLocked() && m_personage->IsItemUseful(key)) {
                PickItem(item, false, 0.f, 0.f);
                m_personage->OnPickFocusedItem();
                // The pick is completed on the spot, so what it yields can already be used later
                // in the same pass.
                FinishPickItem();
            }
            if (!clicked.count(item) && !IsExit(item)) {
                if (!m_personage->IsUseOneself(key)) {
                    m_personage->GetThinkAboutFocusedItem();
                } else if (item->OnClick()) {
                    clicked.insert(item);
                    m_personage->OnClickAtFocusedItem(key);
                    progress = true;
                    break;
                }
            }
            if (item->IsLocked()) {
                const std::string used = item->GetUsedItem();
                CInventoryInterface& inventory = m_personage->GetInventory();
                if (!used.empty() && inventory.HasItem(used) && m_personage->CanUseItemTo(used, key)) {
                    // The item is taken out of the inventory before it is applied, and returned if
                    // it is marked as not vanishing. The result is tested for null before it is
                    // used.
                    CSpyItem* removed = inventory.DelItem(used);
                    item->TryApplyItem(used);
                    m_personage->OnApplyItemToFocusedItem(used);
                    if (removed && removed->GetNotVanishOnApply())
                        inventory.AddItem(removed);
                    progress = true;
                    break;
                }
            }
        }
    }
    // One refresh after all passes takes the place of the refresh that a single click or use makes
    // in normal play.
    RefreshState(false);
    if (m_roomFlags[2])
        ++m_solveCount;
}
