// The play states: the frame step, drawing by state, entering and leaving,
// pause and resume, the personage shown, conversations and location loading.
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/Rooms/Locations/CGlobalMap.h"
#include "game/SpyGame/Rooms/Locations/CJournal.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/ESearchFinish.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aCursorManager.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/sound/aSound.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

// Runs an investigation as a state machine: FrameMove() steps the current state and Render() draws
// it. An interlude such as a tip, a picked item or a conversation ends by putting m_savedState
// back into m_state, so that one slot must hold the state to return to before the interlude
// begins. Closed rooms give way to the top of m_roomStack, while the dialogs and the side panel
// are reached through m_dialogs, which may be null. Entry() works only from StateReady and Leave()
// drops back to StateCreated; Pause() and Resume() wrap whatever state is running.
GUI::Widget* CInvestigation::PanelWidget(const char* name) const
{
    GUI::Widget* window = m_dialogs ? m_dialogs->panel.GetWindow() : nullptr;
    return window ? window->FindChild(name, true) : nullptr;
}

// A missing window or widget reads as not visible, so callers need no check of their own.
bool CInvestigation::IsWidgetVisible(const char* name) const
{
    GUI::Widget* widget = PanelWidget(name);
    return widget && widget->IsVisible(true);
}

bool CInvestigation::IsWidgetEnabled(const char* name) const
{
    GUI::Widget* widget = PanelWidget(name);
    return widget && widget->IsEnabled(true);
}

void CInvestigation::SetWidgetVisible(const char* name, bool visible) const
{
    if (GUI::Widget* widget = PanelWidget(name))
        widget->SetVisible(visible);
}

void CInvestigation::SetWidgetEnabled(const char* name, bool enabled) const
{
    if (GUI::Widget* widget = PanelWidget(name))
        widget->SetEnabled(enabled);
}

// Sets only the panel's interactive flag. Interludes such as a conversation or a pause turn it
// off, and the code that ends an interlude turns it on again.
void CInvestigation::SetRefresh(bool on) const
{
    if (m_dialogs)
        m_dialogs->panel.interactive = on;
}

void CInvestigation::HideMessage() const
{
    if (m_dialogs)
        m_dialogs->message.Hide();
}

void CInvestigation::PlaySound(aSound* sound) const
{
    if (sound)
        sound->Play(false, false);
}

void CInvestigation::ChangeTrack(const std::string& track) const
{
    if (aMusicManager* music = m_hub ? m_hub->GetMusicManager() : nullptr)
        music->ChangeTrack(track, g_profile.musicVolume, true, true, "");
}

void CInvestigation::ApplyDefaultCursor() const
{
    aCursorRecord cursor;
    if (m_hub && m_hub->GetCursor(m_hub->GetCursorName("default"), "Cursors", cursor))
        if (aGraphServer* graph = aGraphServer::get())
            graph->setCursor(cursor.handle, true);
}

// Puts back what StartPersonagesDialog() saved before it greyed the panel. With all false, the
// photo, solve and back widgets are left as they are; the end of a conversation passes true
// because it changed those three as well.
void CInvestigation::RestorePanelButtons(bool all)
{
    SetWidgetEnabled("map_button", m_savedMap);
    SetWidgetEnabled("cards_button", m_savedCards);
    SetWidgetEnabled("menu_button", m_savedMenu);
    if (m_dialogs)
        m_dialogs->panel.EnableHintButton(m_savedHint);
    if (!all)
        return;
    SetWidgetEnabled("personage_photo", m_savedPhoto);
    SetWidgetVisible("solve_button", m_savedSolve);
    SetWidgetVisible("back_button", m_savedBack);
}

// Closes the dialog once its state equals either code and reports that once to the caller. It
// leaves m_state alone: the caller must set the next state, or the machine stays in a state whose
// dialog is already hidden.
bool CInvestigation::DialogAnswered(CDialogBase* dialog, int code, int other)
{
    if (!dialog || (dialog->GetState() != code && dialog->GetState() != other))
        return false;
    dialog->Hide();
    SetRefresh(true);
    return true;
}

void CInvestigation::UpdateDialogState(float dt, bool updateRoom)
{
    if (m_dialogs)
        m_dialogs->Update(dt, nullptr, m_state != StateTip && m_state != StateSolveConfirm);
    if (updateRoom && m_currentRoom)
        m_currentRoom->Update(dt, true);
}

void CInvestigation::PassClickThroughTip()
{
    // A tip comes up on its own (the way-out tip when the pointer is over a
    // way out): a press off its balloon was aimed at the scene, not at the tip.
    // A right press, wherever it lands, puts the held item back, as the held
    // item's tip says.
    CInGameDialogs* d = m_dialogs;
    aInputServer* input = aInputServer::Get();
    if (m_state != StateTip || !d || !input || !d->tipManager.IsTipShown())
        return;
    const bool left = input->GetMouseButtonState(aInputServer::Left) == aInputServer::Pressed;
    const bool right = input->GetMouseButtonState(aInputServer::Right) == aInputServer::Pressed;
    if (!left && !right)
        return;
    int x = 0, y = 0;
    input->GetMousePos(x, y);
    if (!right && d->tipManager.IsOnBalloon(x, y))
        return;
    d->tipManager.HideTip();
    SetRefresh(true);
    // This happens before the switch in FrameMove(), so the same press is still there when the
    // restored state is stepped in this frame.
    m_state = m_savedState;
}

// Must run after ApplyDefaultCursor() in the frame, since the default cursor would otherwise
// replace the pointer the room picks.
void CInvestigation::ShowRoomPointerUnderTip() const
{
    // Off the tip's balloon a press reaches the room: the pointer says what it does.
    const CInGameDialogs* d = m_dialogs;
    const aInputServer* input = aInputServer::Get();
    if (m_state != StateTip || !d || !input || !m_currentRoom || !d->tipManager.IsTipShown())
        return;
    int x = 0, y = 0;
    input->GetMousePos(x, y);
    if (!d->tipManager.IsOnBalloon(x, y))
        m_currentRoom->ShowPointerAt(x, y);
}

void CInvestigation::PassClickOffPickedItem()
{
    // The picked item's window and the one naming an item wait for Continue:
    // a press off them was aimed at the scene, so it closes the window as
    // Continue does and play answers it.
    CInGameDialogs* d = m_dialogs;
    aInputServer* input = aInputServer::Get();
    // The state picks the window, so in any other state dialog stays null and the press is left
    // alone.
    CDialogBase* dialog = !d                          ? nullptr
                          : m_state == StatePickItem  ? static_cast<CDialogBase*>(&d->pickItem)
                          : m_state == StateItemIdent ? static_cast<CDialogBase*>(&d->itemIdent)
                                                      : nullptr;
    GUI::Widget* window = dialog ? dialog->GetWindow() : nullptr;
    if (!window || !window->IsVisible(true) || !input ||
        input->GetMouseButtonState(aInputServer::Left) != aInputServer::Pressed)
        return;
    int x = 0, y = 0;
    input->GetMousePos(x, y);
    const aRect& area = window->GetArea();
    // The area supplies only the size; the corner comes from the absolute position, because the
    // mouse is compared in screen coordinates. A press inside the window is left for its own
    // widgets.
    if (aRect(window->GetAbsoluteX(), window->GetAbsoluteY(), area.width, area.height).Contains(x, y))
        return;
    dialog->Hide();
    SetRefresh(true);
    // Both branches repeat what FrameMove() does when the same dialog is answered by its button,
    // so a change to one path belongs in the other too.
    if (m_state == StatePickItem) {
        EndPickItem();
    } else {
        ShowIdentifiedOpenItem();
        m_state = m_savedState;
    }
}

// Shared by the item and evidence windows and by the press beside the item window. The room
// finishes its pick before play resumes.
void CInvestigation::EndPickItem()
{
    if (m_currentRoom)
        m_currentRoom->FinishPickItem();
    m_state = m_savedState;
}

// Tells a new press aimed at the opened room from a repeat of the one that opened it. With the
// opening at (100, 100), a press at (104, 96) is within the jitter and gives false, while (105,
// 100) gives true. One axis beyond the limit is enough.
bool CInvestigation::PressAwayFromOpening() const
{
    constexpr int32_t Jitter = 4; // pixels a still hand moves between two presses
    aInputServer* input = aInputServer::Get();
    if (!input || input->GetMouseButtonState(aInputServer::Left) != aInputServer::Pressed)
        return false;
    int32_t x = 0, y = 0;
    input->GetMousePos(x, y);
    return std::abs(x - m_openedAtX) > Jitter || std::abs(y - m_openedAtY) > Jitter;
}

// Steps one frame and returns the state after the step, which may differ from the one it began
// with. The two PassClick methods come first because they can end an interlude, and everything
// below must see the restored state.
int32_t CInvestigation::FrameMove(float dt)
{
    ApplyDefaultCursor();
    ShowRoomPointerUnderTip();
    m_playTime += dt;
    PassClickThroughTip();
    PassClickOffPickedItem();
    // The range test relies on the order of the state values: a state placed outside StateFadeIn
    // to StateSearchFinish gets no dialog update here. Paused, finished and loading states lie
    // inside it and are taken out by name.
    if (m_state >= StateFadeIn && m_state <= StateSearchFinish && m_state != StateFinished &&
        m_state != StatePaused && m_state != StateLoadLocation) {
        // During fades, comics and flash the dialogs still advance but the room's own update is
        // held back.
        const bool room = m_state != StateFadeIn && m_state != StateFadeOut && m_state != StateComics &&
                          m_state != StateFlash;
        UpdateDialogState(dt, room);
    }
    CInGameDialogs* d = m_dialogs;
    switch (m_state) {
    case StatePlaying:
    case StateJournal:
    case StateMap:
        UpdateGame(dt);
        break;
    case StateFadeIn: {
        // Opacity grows by 8 per second, so a full fade takes an eighth of a second: at dt 0.025
        // each frame adds 0.2 and the fifth reaches 1. The clamp keeps a long frame from
        // overshooting.
        m_fade = std::min(1.f, m_fade + 8.f * dt);
        m_openedFor += dt;
        if (m_currentRoom)
            m_currentRoom->SetAlpha(m_fade);
        const bool aimedHere = PressAwayFromOpening();
        // The room opens for play when the fade is complete and OpeningMoment has passed, both
        // together. A press away from the opening point cuts the wait short.
        if (aimedHere || (m_fade >= 1.f && m_openedFor >= OpeningMoment)) {
            OnRoomChanged();
            SetRefresh(true);
            m_state = StatePlaying;
        }
        // The press that ended the wait exists only in this frame, so play is stepped at once;
        // waiting for the next frame would lose it.
        if (aimedHere)
            UpdateGame(dt);
        break;
    }
    case StateFadeOut:
        m_fade = std::max(0.f, m_fade - 8.f * dt);
        if (m_currentRoom)
            m_currentRoom->SetAlpha(m_fade);
        if (m_fade <= 0.f) {
            // The room to return to is the top of the stack. If the manager has a room of that
            // name, its pointer is used instead of the stacked one. An empty stack leaves no
            // current room, and the code below allows for that.
            CRoomBase* top = m_roomStack.empty() ? nullptr : m_roomStack.back();
            if (top && m_rooms && m_rooms->HasRoom(top->GetName()))
                m_currentRoom = m_rooms->GetRoom(top->GetName());
            else
                m_currentRoom = top;
            if (!m_roomStack.empty())
                m_roomStack.pop_back();
            SetRefresh(true);
            // exchange() reads the flag and clears it, so one automatic return counts once. The
            // result is 0 after such a return and -1 after any other.
            m_closedByItself = std::exchange(m_backByItself, false) ? 0.f : -1.f;
            // The map is reopened through OpenGlobalMap() rather than resumed as a room, so
            // neither Return() nor StatePlaying is applied on this branch.
            if (m_currentRoom && m_currentRoom == m_mapRoom) {
                OpenGlobalMap();
                SaySearchDone();
            } else {
                // Back from a close-up is no new visit: no entry line.
                if (m_currentRoom)
                    m_currentRoom->Return();
                OnRoomChanged();
                // Checked after the pop: rooms still on the stack mean the one now current lies
                // above others itself, so its fade value is set to full again.
                if (!m_roomStack.empty())
                    m_fade = 1.f;
                m_state = StatePlaying;
                SaySearchDone();
            }
        }
        break;
    case StateHelpPers:
        if (DialogAnswered(d ? &d->helpPers : nullptr, 3))
            m_state = m_savedState;
        break;
    case StatePickItem:
        // Codes 1 and 3 both count as an answer and end the pick in the same way.
        if (DialogAnswered(d ? &d->pickItem : nullptr, 1, 3))
            EndPickItem();
        break;
    case StatePickEvidence:
        // The panel buttons are restored before the dialog is hidden. Until an answer comes, each
        // frame looks for a phrase request instead.
        if (d && (d->pickEvidence.GetState() == 1 || d->pickEvidence.GetState() == 3)) {
            RestorePanelButtons(false);
            DialogAnswered(&d->pickEvidence, 1, 3);
            EndPickItem();
        } else {
            HonourPhraseRequest();
        }
        break;
    case StateItemIdent:
        if (DialogAnswered(d ? &d->itemIdent : nullptr, 3)) {
            ShowIdentifiedOpenItem();
            m_state = m_savedState;
        }
        break;
    case StateEventForItem:
        if (DialogAnswered(d ? &d->eventForItem : nullptr, 3)) {
            ApplyEventItemsVisibility();
            m_state = m_savedState;
        }
        break;
    case StateConversation:
        TellWhyNoJournal(false);
        // The conversation has no answer code; it is over when its window is hidden. The panel
        // look is restored before the saved state returns.
        if (d && m_conversations.IsDialogHidden(&d->speakPersonages)) {
            // The word on the journal in the talk goes with the talk.
            if (d->message.IsVisible() && d->message.GetTextId() == "JOURNAL_IN_TALK")
                d->message.Hide();
            EndConversationLook();
            m_state = m_savedState;
        }
        break;
    case StateComics:
        if (d && !d->scenePlayer.IsPlaying()) {
            if (m_currentRoom)
                m_currentRoom->Entry(nullptr);
            // The saved state goes back before ProcessEvents(), so a state set by an event is
            // kept. In the other order this line would overwrite it.
            m_state = m_savedState;
            ProcessEvents();
        }
        break;
    case StateFlash:
        if (d && !d->flashPlayer.IsVisible()) {
            m_flashEvent = nullptr;
            d->panel.Show();
            if (m_currentRoom)
                m_currentRoom->Entry(nullptr);
            m_state = m_savedState;
            ProcessEvents();
        }
        break;
    case StateTip:
        // While the tip is up nothing else happens in this state. Once it is gone, the journal
        // room is released and the saved state returns.
        if (d && d->tipManager.IsTipShown())
            break;
        if (d && m_currentRoom && m_currentRoom == m_journalRoom)
            d->journal.SetJournalRoom(nullptr);
        SetRefresh(true);
        // Remembers whether a message was still unread when the tip closed.
        m_wordUnderTip = IsMessageUnread();
        m_state = m_savedState;
        break;
    case StateEndNotice:
        if (d && d->endNotice.IsShowing())
            break;
        SetRefresh(true);
        m_state = m_savedState;
        // The room gets its entry only if no event was processed, so an event that takes over is
        // not followed by the room's entry.
        if (!ProcessEvents() && m_currentRoom)
            m_currentRoom->Entry(nullptr);
        break;
    case StateSolveConfirm: {
        // Without dialogs the result is 0, which matches neither answer, so the dialog is not
        // touched below. Answer 3 calls the room's Cheat(), answer 4 only closes the window.
        const int result = d ? d->solveConfirm.GetState() : 0;
        if (result == 3 && m_currentRoom)
            m_currentRoom->Cheat();
        if (result == 3 || result == 4) {
            SetRefresh(true);
            // The solve button returns only if the current room's flag 2 is set; it is read after
            // Cheat(), so a change made there counts.
            SetWidgetVisible("solve_button", m_currentRoom && m_currentRoom->GetRoomFlags()[2] != 0);
            SetWidgetEnabled("menu_button", true);
            SetWidgetEnabled("personage_photo", true);
            d->solveConfirm.Hide();
            m_state = m_savedState;
        }
        break;
    }
    case StatePaused:
        if (m_currentRoom)
            m_currentRoom->Update(dt, true);
        break;
    case StateFrozen:
        m_cursorFreeze.Update(dt, true);
        if (!m_cursorFreeze.IsFrozen()) {
            SetRefresh(true);
            m_state = m_savedState;
        }
        break;
    case StateSearchFinish:
        if (DialogAnswered(d ? &d->searchFinish : nullptr, 3)) {
            m_state = m_savedState;
            // The cast gives null for any other kind of event, and then only the queue goes on.
            // The current event is read before ProcessEvents(), which may move on to another.
            if (auto* e = dynamic_cast<SpyEvents::ESearchFinish*>(m_currentEvent); e && e->isGoToMap)
                OpenGlobalMap();
            ProcessEvents();
        }
        break;
    default:
        break;
    }
    m_cursorFreeze.UpdateMouse(dt);
    return m_state;
}

void CInvestigation::Render()
{
    CInGameDialogs* d = m_dialogs;
    switch (m_state) {
    case StatePlaying:
    case StateFadeIn:
    case StateFadeOut:
    case StateTip:
    case StateEndNotice:
    case StateFrozen:
        RenderRoomStack();
        if (d)
            d->Render(true);
        if (m_currentRoom) {
            m_currentRoom->RenderOverInterface();
            m_currentRoom->RenderItemOnCursor();
        }
        RenderArrowTooltip();
        m_cursorFreeze.Render();
        break;
    case StatePickItem:
        RenderRoomStack();
        if (d)
            d->Render(true);
        // The icon is drawn after the dialogs so that it lies on top of the window presenting it.
        if (m_pickedItem)
            m_pickedItem->DrawIcon(true);
        break;
    case StatePickEvidence:
        // The item is hidden while the rooms are drawn, so it does not appear in its old place,
        // and then drawn above the dialogs. The message window comes last, over the item.
        if (m_pickedItem)
            m_pickedItem->SetVisible(false);
        RenderRoomStack();
        if (d)
            d->Render(false);
        if (m_pickedItem) {
            m_pickedItem->SetVisible(true);
            m_pickedItem->Draw();
        }
        if (d)
            d->message.RenderWindow();
        break;
    case StateItemIdent:
        RenderRoomStack();
        if (d)
            d->Render(true);
        if (m_identifiedItem && d) {
            // The item itself is borrowed for the picture in the window: its position, scale and
            // visibility are saved, changed for one draw and put back, so the scene does not
            // notice.
            const aRect box = d->itemIdent.GetItemRect();
            const aVec2 position = m_identifiedItem->GetPosition();
            const aVec2 scale = m_identifiedItem->GetScale();
            const bool visible = m_identifiedItem->IsVisible();
            m_identifiedItem->SetScale(aVec2(1.f, 1.f), false, true);
            m_identifiedItem->SetVisible(true);
            // Measured after the scale is set to 1, as the size at the room's scale would centre
            // it wrongly. With a box at x 100, 80 wide, and an item 50 wide, the item goes to 100
            // + (80 - 50) / 2 = 115.
            const float w = m_identifiedItem->GetWidthF();
            const float h = float(m_identifiedItem->GetHeight());
            m_identifiedItem->SetPosition(aVec2(float(box.x) + (float(box.width) - w) / 2.f,
                                                float(box.y) + (float(box.height) - h) / 2.f),
                                          true);
            m_identifiedItem->Draw();
            m_identifiedItem->SetPosition(position, true);
            m_identifiedItem->SetScale(scale, false, true);
            m_identifiedItem->SetVisible(visible);
        }
        break;
    case StateJournal:
        RenderRoomStack();
        if (d)
            d->Render(true);
        if (m_currentRoom)
            m_currentRoom->RenderItemOnCursor();
        RenderDebug();
        break;
    case StateMap:
        RenderRoomStack();
        // The map is drawn after the stack and before the dialogs, which keeps the panel above it.
        if (m_currentRoom)
            m_currentRoom->Render();
        if (d)
            d->Render(true);
        if (m_currentRoom)
            m_currentRoom->RenderItemOnCursor();
        RenderDebug();
        break;
    case StateHelpPers:
    case StateEventForItem:
    case StateConversation:
    case StateSolveConfirm:
    case StatePaused:
    case StateSearchFinish:
        RenderRoomStack();
        if (d)
            d->Render(true);
        break;
    case StateComics:
    case StateFlash:
        if (d)
            d->Render(true);
        break;
    default:
        if (GUI::Server* gui = GUI::Server::Get())
            if (aFont* font = gui->GetFont("sys_s")) {
                const uint32_t colour = font->getColor();
                font->setColor(0xFFFF0000);
                font->draw(0.f, 0.f, "Error - unknown state!");
                font->setColor(colour);
            }
        break;
    }
}

// Starts from a clean stack, so nothing from an earlier visit can be returned to. An empty start
// room or the name "GlobalMap" opens the map. If the named room is missing, this only logs and the
// state stays StateReady.
void CInvestigation::Entry()
{
    if (m_state != StateReady)
        return;
    m_roomStack.clear();
    m_currentRoom = nullptr;
    if (m_dialogs && !m_dialogs->panel.IsVisible())
        m_dialogs->panel.Show();
    if (m_mapEnabled && m_mapRoom)
        SetWidgetEnabled("map_button", true);
    if (!m_startRoom.empty() && m_startRoom != "GlobalMap") {
        if (m_rooms && m_rooms->HasRoom(m_startRoom)) {
            m_currentRoom = m_rooms->GetRoom(m_startRoom);
            m_currentRoom->Entry(nullptr);
            OnRoomChanged();
            m_state = StatePlaying;
        } else {
            a_log("CInvestigation::Entry(). Not find start room '%s'.", m_startRoom.c_str());
        }
    } else if (m_mapRoom) {
        OpenGlobalMap();
    } else {
        a_log("CInvestigation::Entry(). Not exist map and not define start room!");
    }
    ChangeTrack(m_music);
    // Events run only if a start was made; after a failed one there is no room for them to act on.
    if (m_state != StateReady)
        ProcessEvents();
    m_cursorFreeze.Unfreeze(true);
}

void CInvestigation::Leave()
{
    if (m_state < StateCreated)
        return;
    if (m_currentRoom)
        m_currentRoom->Leave();
    m_currentRoom = nullptr;
    if (aMusicManager* music = m_hub ? m_hub->GetMusicManager() : nullptr) {
        std::string group;
        // Stops the music only if this investigation's own track is playing; another track is left
        // to whoever started it.
        if (!m_music.empty() && music->GetCurrentTrack(group) == m_music)
            music->Stop(true);
    }
    m_cursorFreeze.Unfreeze(true);
    m_state = StateCreated;
}

// Keeps two states, because the one being paused may itself be an interlude. A conversation begun
// from play gives m_pausedSavedState = StatePlaying and m_savedState = StateConversation, and
// Resume() unwinds both. There is room for one level, so a second Pause() must wait for Resume().
void CInvestigation::Pause()
{
    if (aGraphServer* graph = aGraphServer::get()) {
        m_cursorVisible = graph->IsCursorShown();
        graph->showCursor(true);
    }
    SetRefresh(false);
    if (m_dialogs && m_currentRoom && m_currentRoom == m_journalRoom)
        m_dialogs->journal.SetJournalRoom(Journal());
    m_pausedSavedState = m_savedState;
    m_savedState = m_state;
    m_state = StatePaused;
}

void CInvestigation::Resume(bool)
{
    // The cursor is put back before the state test, so this happens even when the investigation is
    // not paused.
    if (aGraphServer* graph = aGraphServer::get())
        graph->showCursor(m_cursorVisible);
    if (m_state != StatePaused)
        return;
    SetRefresh(m_dialogs && m_dialogs->panel.IsVisible());
    ChangeTrack(m_music);
    // m_savedState still holds the paused state here, so this test must come before the two
    // assignments below.
    if (m_dialogs && m_savedState != StateJournal)
        m_dialogs->journal.SetJournalRoom(nullptr);
    // The paused state goes on with its own saved state (a conversation's).
    m_state = m_savedState;
    m_savedState = m_pausedSavedState;
}

// No pause without a room, in the room named "Intro", or while an item is held on the cursor.
bool CInvestigation::CanPause()
{
    return m_currentRoom && m_currentRoom->GetName() != "Intro" && !m_currentRoom->GetItemOnCursor();
}

void CInvestigation::SaySearchDone()
{
    // Taking the name out of the member makes the line appear once per finished search; later
    // calls find it empty and return.
    const std::string room = std::exchange(m_searchDoneRoom, std::string());
    if (room.empty())
        return;
    const aLocaleServer* locale = m_hub ? m_hub->GetLocaleServer() : nullptr;
    const std::string own = "search_done_" + room;
    // A room's own text wins if the locale has it under this investigation's name: room "Attic"
    // looks for "search_done_Attic" and falls back to "search_done".
    ShowMessage(locale && locale->FindString(own, m_name) ? own : std::string("search_done"));
}

void CInvestigation::ShowMessage(const std::string& textId)
{
    if (!textId.empty() && m_dialogs)
        m_dialogs->ShowMessage(textId, m_name, true);
}

void CInvestigation::SelectPersonage(const std::string& name)
{
    // Without a manager the list is an empty temporary, kept alive by the const reference. The
    // search then fails and returns before m_personages is used.
    const auto& active = m_personages ? m_personages->GetActivePersonages() : std::vector<std::string>();
    if (std::find(active.begin(), active.end(), name) == active.end()) {
        a_log("CInvestigation:SelectPersonage: not find '%s' in active personages list!", name.c_str());
        return;
    }
    m_personages->SelectPersonage(name);
    CPersonage* personage = m_personages->GetCurrentPersonage();
    if (!m_dialogs || !personage)
        return;
    m_dialogs->panel.SetPersonage(personage);
    m_dialogs->panel.inventory = &personage->GetInventory();
    m_dialogs->panel.SetInventoryTaskList(&personage->GetInvTasks(), m_name);
}

// On failure nothing on the panel has changed. On success the panel is set up for talk, but
// m_state is not touched: entering StateConversation is left to the caller.
bool CInvestigation::StartPersonagesDialog(const std::string& dialogId)
{
    CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    if (!m_dialogs ||
        !m_conversations.StartPersonagesDialog(&m_dialogs->speakPersonages, m_personages, dialogId,
                                               personage ? personage->GetName() : std::string(), m_name,
                                               m_currentRoom ? m_currentRoom->GetName() : std::string()))
        return false;
    if (m_dialogs->message.IsVisible())
        m_dialogs->message.Close();
    if (m_currentRoom)
        m_currentRoom->FinishPickEffects();
    SetRefresh(false);
    // All seven values must be read before the loop below disables the widgets; read later, they
    // would come out false and the buttons would stay off after the talk.
    m_savedPhoto = IsWidgetEnabled("personage_photo");
    m_savedMap = IsWidgetEnabled("map_button");
    m_savedCards = IsWidgetEnabled("cards_button");
    m_savedMenu = IsWidgetEnabled("menu_button");
    m_savedHint = IsWidgetEnabled("hint_button");
    m_savedSolve = IsWidgetVisible("solve_button");
    m_savedBack = IsWidgetVisible("back_button");
    for (const char* name : {"personage_photo", "map_button", "cards_button", "menu_button", "hint_button"})
        SetWidgetEnabled(name, false);
    SetWidgetVisible("solve_button", false);
    SetWidgetVisible("back_button", false);
    m_dialogs->panel.HideInventoryPanel(true);
    m_dialogs->panel.inventorySlide.canShow = false;
    SetWidgetVisible("panel_topics", true);
    return true;
}

void CInvestigation::EndConversationLook()
{
    SetRefresh(true);
    RestorePanelButtons(true);
    if (m_dialogs)
        m_dialogs->panel.inventorySlide.canShow = true;
}

// Counts picks in find-all rooms. The room's flag is cleared at once so that one pick is not
// counted in every frame. The 21st pick resets the count and starts the next track, the index
// running 0, 1, 2, 3 and back to 0.
void CInvestigation::UpdateFindAllMusic()
{
    if (!m_currentRoom || !m_currentRoom->IsPickedInFindAll())
        return;
    m_currentRoom->ClearPickedInFindAll();
    if (++m_findCount <= 20)
        return;
    m_findCount = 0;
    ChangeTrack(FindAllTracks[m_trackIndex]);
    m_trackIndex = (m_trackIndex + 1) % 4;
}

// Does nothing until the requested room exists in the manager, so the loading state simply goes
// on.
void CInvestigation::OnLocationLoaded()
{
    if (!m_rooms || !m_rooms->HasRoom(m_locationToLoad))
        return;
    CRoomBase* room = m_rooms->GetRoom(m_locationToLoad);
    m_currentRoom = room;
    m_rooms->AfterLoadInitRoom(room->GetName(), 0, 0);
    // Restored early because the test at the end uses it to learn whether the load began from the
    // map.
    m_state = m_savedState;
    room->Reset();
    const uint16_t w = room->GetScaledWidth();
    const uint16_t h = room->GetScaledHeight();
    // Centres the room in the play area with whole-number division: an area at x 0, 1024 wide, and
    // a room 800 wide give x = 112.
    const aVec2 at(float(m_playArea.x + (m_playArea.width - w) / 2), float(m_playArea.y + (m_playArea.height - h) / 2));
    const aRect view(int32_t(at.x), int32_t(at.y), w, h);
    room->SetPosition(at, &view);
    // The task is generated before Entry(), so the room already has it when it is entered.
    if (CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr)
        personage->GenISpyTaskInRoom(room->GetName(), 12, false, false, false);
    room->Entry(nullptr);
    OnRoomChanged();
    // A location may have its own personage to show. This changes only the photo and name on the
    // panel, not the selected personage.
    const auto shown = m_locationPersonages.find(room->GetName());
    if (m_dialogs && shown != m_locationPersonages.end() && !shown->second.empty()) {
        m_dialogs->panel.SetPersonagePhoto(shown->second);
        m_dialogs->panel.SetPersonageName(shown->second);
    }
    // Coming from the map, the map window is closed and play starts in the new room; from any
    // other state, that state simply continues.
    if (m_state == StateMap) {
        if (m_dialogs)
            m_dialogs->mapCE.Hide();
        m_lastLocation = room->GetName();
        if (m_mapEnabled && m_mapRoom)
            SetWidgetEnabled("map_button", true);
        m_state = StatePlaying;
    }
}
