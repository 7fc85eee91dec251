// The investigation's side of the events: which event runs next and what each
// kind does (one Perform per kind) to the inventory, the journal, the map, the panel, the personages,
// the dialogs and the room stack.
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"
#include "game/SpyGame/EAddISpyToTask.h"
#include "game/SpyGame/EAddThemeInJournal.h"
#include "game/SpyGame/EChangeCursorOnItem.h"
#include "game/SpyGame/EChangeHintState.h"
#include "game/SpyGame/EChangeMapButton.h"
#include "game/SpyGame/EChangeMapState.h"
#include "game/SpyGame/EChangePersonageInfo.h"
#include "game/SpyGame/EChangePersonagePhoto.h"
#include "game/SpyGame/EChangePersonages.h"
#include "game/SpyGame/EChangeRoomName.h"
#include "game/SpyGame/EChangeVisibleTasks.h"
#include "game/SpyGame/EDelFromInventory.h"
#include "game/SpyGame/EEventForComics.h"
#include "game/SpyGame/EEventForItem.h"
#include "game/SpyGame/EGlintChanger.h"
#include "game/SpyGame/EInvestigationClose.h"
#include "game/SpyGame/EInvestigationWin.h"
#include "game/SpyGame/EJumpToRoom.h"
#include "game/SpyGame/EMagicStarsChanger.h"
#include "game/SpyGame/ENpcItemIdent.h"
#include "game/SpyGame/EPersonagesDialog.h"
#include "game/SpyGame/EPlayFlash.h"
#include "game/SpyGame/ESearchFinish.h"
#include "game/SpyGame/ESetTaskCompleted.h"
#include "game/SpyGame/EShowMessage.h"
#include "game/SpyGame/Rooms/Locations/CGlobalMap.h"
#include "game/SpyGame/Rooms/Locations/CJournal.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/ItemKey.h"
#include "game/shell/Profile.h"

#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aSound.h"

#include <algorithm>

using namespace SpyEvents;

// A word kept up for 30 s does not hold the story once it has been read.
bool CInvestigation::IsMessageUnread() { return m_dialogs && m_dialogs->IsMessageUnread(); }

// Compares with the Pressed state of the left button alone; with no input server the answer is no
// press.
bool CInvestigation::IsPressInFrame()
{
    const aInputServer* input = aInputServer::Get();
    return input && input->GetMouseButtonState(aInputServer::Left) == aInputServer::Pressed;
}

// Returns what the event's own Perform returned, or false when nothing was waiting. GoBack relies
// on this: a true result puts the step back off.
bool CInvestigation::ProcessEvents()
{
    // Room events go first; at most one event runs per call.
    if (m_currentRoom)
        if (CSpyEventBase* event = m_currentRoom->GetEventsManager().GetNextEvent()) {
            // The event is remembered before it runs, because ApplyEventItemsVisibility can be
            // called from inside its Perform and reads m_currentEvent.
            m_currentEvent = event;
            event->SetFired();
            // The scope passed on is the room's name here and the investigation's name below; the
            // dialogs use it together with the text id to find their text.
            return ExecuteEvent(event, m_currentRoom->GetName());
        }
    // Reached only when the current room has no event ready, so the investigation's own events
    // wait for the room's to run out.
    if (CSpyEventBase* event = m_events.GetNextEvent()) {
        m_currentEvent = event;
        event->SetFired();
        return ExecuteEvent(event, m_name);
    }
    m_currentEvent = nullptr;
    return false;
}

namespace {

// The item an item key names, or none; silent.
CSpyItem* FindItem(CRoomsManager* rooms, const std::string& text)
{
    // HasItem is asked before GetItem, so a name that matches nothing gives null quietly and each
    // caller decides whether to report it.
    const ItemKey key(text);
    return rooms && rooms->HasItem(key.room, key.name) ? rooms->GetItem(key.room, key.name) : nullptr;
}

} // namespace

CSpyItem* CInvestigation::EventItem(const std::string& text) const { return FindItem(m_rooms, text); }

aImage* CInvestigation::EventImage(const std::string& name) const
{
    aImageManager* images = m_hub ? m_hub->GetImageManager() : nullptr;
    // An empty name means no picture and gives null without asking the image manager.
    return images && !name.empty() ? images->GetImage(name, "") : nullptr;
}

void CInvestigation::RefreshCurrentRoom() const
{
    if (m_currentRoom)
        m_currentRoom->RefreshState(false);
}

void CInvestigation::EnterDialogState(int32_t state)
{
    // There is one slot for the state to come back to. A second call before the first dialog ends
    // would overwrite it with the dialog's own state.
    m_savedState = m_state;
    m_state = state;
}

void CInvestigation::HighlightMapButton()
{
    // Pulses until the player next clicks the map button.
    if (m_dialogs)
        m_dialogs->panel.StartMapBlink();
}

bool CInvestigation::ExecuteEvent(CSpyEventBase* event, const std::string& scope)
{
    // The event receives the investigation itself and calls back into it, which is how one of the
    // Perform overloads below gets to run.
    return event && event->Execute(*this, scope);
}

CPersonage* CInvestigation::EventPersonage() const
{
    return m_personages ? m_personages->GetCurrentPersonage() : nullptr;
}

std::string CInvestigation::CurrentRoomName() const
{
    return m_currentRoom ? m_currentRoom->GetName() : std::string();
}

bool CInvestigation::Perform(EChangePersonages& e, const std::string&)
{
    CInGameDialogs* d = m_dialogs;
    m_savedState = m_state;
    // The same first name in both lists means nobody is replaced: quitting "anna" and adding
    // "anna" only shows the text. The transfers and finished tasks are skipped too, since they are
    // handled in OnEventChangePersonages.
    const bool sameName = !e.quitPersonages.empty() && !e.newPersonages.empty() &&
                          e.quitPersonages.front() == e.newPersonages.front();
    if (!sameName)
        OnEventChangePersonages(&e);
    if (!e.textId.empty()) {
        // Read after the change, so the text is spoken by the personage now selected.
        CPersonage* personage = EventPersonage();
        if (d)
            d->helpPers.ShowPersonage(personage ? personage->GetName() : std::string(), e.textId);
        SetRefresh(false);
        // If the change has just opened the map, the state saved here is StateMap, and that is
        // what the dialog returns to.
        EnterDialogState(StateHelpPers);
    }
    return true;
}

bool CInvestigation::Perform(ENpcItemIdent& e, const std::string& scope)
{
    CInGameDialogs* d = m_dialogs;
    CPersonage* personage = EventPersonage();
    SetRefresh(false);
    if (d) {
        d->itemIdent.SetTextById(e.textId, scope);
        d->itemIdent.SetNpcImage(EventImage(e.npcImage));
    }
    // Items are taken from the current personage only when the event asks for it; the list alone
    // is not enough.
    if (e.isDelItem && personage)
        for (const std::string& item : e.removeItems)
            personage->GetInventory().DelItem(item);
    // May be null when the event names no item that exists, so users of m_identifiedItem must
    // check it.
    m_identifiedItem = EventItem(e.showItem);
    if (d)
        d->itemIdent.Show();
    PlaySound(m_dialogSound);
    // The item named by openItem is not revealed here; ShowIdentifiedOpenItem does that later,
    // from m_currentEvent.
    EnterDialogState(StateItemIdent);
    return true;
}

bool CInvestigation::Perform(EChangePersonageInfo& e, const std::string&)
{
    CPersonage* personage = EventPersonage();
    const std::string roomName = CurrentRoomName();
    // An empty name means the current personage. A name that finds nobody leaves the target null,
    // and the event then changes nothing but still counts as done.
    CPersonage* target = e.forPersonage.empty() ? personage
                         : m_personages      ? m_personages->GetPersonage(e.forPersonage)
                                             : nullptr;
    const ItemKey key(e.item);
    if (target) {
        // The item name ROOM is reserved: such a key changes the record of the room itself instead
        // of an item in it.
        if (key.name == "ROOM")
            target->ChangeRoomInfo(key.room, e.typeInfo, e.newInfo);
        else
            target->ChangeItemInfo(key, e.typeInfo, e.newInfo);
        // Only a change to the room on screen needs a refresh.
        if (m_currentRoom && key.room == roomName)
            RefreshCurrentRoom();
    }
    return true;
}

bool CInvestigation::Perform(EChangePersonagePhoto& e, const std::string&)
{
    CInGameDialogs* d = m_dialogs;
    // The text "NULL" is a marker for leaving the photo as it is.
    if (e.namePhoto != "NULL" && d)
        d->panel.SetPersonagePhoto(e.namePhoto);
    return true;
}

bool CInvestigation::Perform(EPersonagesDialog& e, const std::string&)
{
    // The state changes only if a dialog really started; otherwise play goes on and the event is
    // done.
    if (StartPersonagesDialog(e.textIdPrefix))
        EnterDialogState(StateConversation);
    return true;
}

bool CInvestigation::Perform(EShowMessage& e, const std::string& scope)
{
    CInGameDialogs* d = m_dialogs;
    // A message does not change the state, unlike the dialogs with their own window, so play
    // continues under it.
    if (d)
        d->ShowMessage(e.textId, scope, true);
    return true;
}

bool CInvestigation::Perform(EEventForItem& e, const std::string& scope)
{
    CInGameDialogs* d = m_dialogs;
    // Without a picture there is no dialog to wait for, so the items are hidden and shown at once.
    // With one, this method only opens the dialog and leaves the items untouched.
    if (e.npcImage.empty()) {
        ApplyEventItemsVisibility();
    } else {
        SetRefresh(false);
        if (d) {
            d->eventForItem.SetTextById(e.textId, scope);
            d->eventForItem.SetNpcImage(EventImage(e.npcImage));
            d->eventForItem.Show();
        }
        PlaySound(m_dialogSound);
        EnterDialogState(StateEventForItem);
    }
    return true;
}

bool CInvestigation::Perform(EEventForComics& e, const std::string&)
{
    CInGameDialogs* d = m_dialogs;
    // The room is left before the comics start, and the state to return to is saved below.
    if (m_currentRoom)
        m_currentRoom->Leave();
    if (d)
        d->scenePlayer.PlayScene("language:Comics/", e.comicsName, true, e.comicsMusic, "");
    EnterDialogState(StateComics);
    return true;
}

bool CInvestigation::Perform(EPlayFlash& e, const std::string&)
{
    CInGameDialogs* d = m_dialogs;
    // A movie that does not start ends the method before the room is left or the panel hidden, so
    // the game stays as it was.
    if (!d || !d->flashPlayer.PlayFlash(e.flashFile, e.musicName, ""))
        return false;
    if (m_currentRoom)
        m_currentRoom->Leave();
    d->panel.Hide();
    EnterDialogState(StateFlash);
    // Kept so that BackOutOfFlash can reset the event if the player leaves before the movie ends.
    // The pointer is borrowed, not owned.
    m_flashEvent = &e;
    return true;
}

bool CInvestigation::Perform(EMagicStarsChanger& e, const std::string&)
{
    // Names that match no item are passed over without a log line.
    for (const std::string& text : e.items)
        if (CSpyItem* item = EventItem(text))
            item->SetMagicStars(e.showStars);
    return true;
}

bool CInvestigation::Perform(EGlintChanger& e, const std::string&)
{
    for (const std::string& text : e.items)
        if (CSpyItem* item = EventItem(text))
            item->SetGlint(e.showGlint);
    return true;
}

bool CInvestigation::Perform(EDelFromInventory& e, const std::string&)
{
    CPersonage* personage = EventPersonage();
    // The items DelItem hands back are not passed to anyone, unlike in a transfer between
    // personages.
    if (personage)
        for (const std::string& item : e.delItems)
            personage->GetInventory().DelItem(item);
    return true;
}

bool CInvestigation::Perform(ESetTaskCompleted& e, const std::string&)
{
    CPersonage* personage = EventPersonage();
    const ItemKey key(e.taskItem);
    if (personage) {
        // The action must match one of these words exactly. Any other value marks nothing, though
        // the room is still refreshed and the sound still played.
        if (e.actionType == "Click")
            personage->MarkItemClicked(key);
        else if (e.actionType == "Use")
            personage->MarkItemUsed(key);
        else if (e.actionType == "Pick")
            personage->MarkItemPicked(key);
    }
    RefreshCurrentRoom();
    if (!e.sound.empty())
        if (aSoundManager* sounds = m_hub ? m_hub->GetSoundManager() : nullptr)
            PlaySound(sounds->GetSound(e.sound, ""));
    return true;
}

bool CInvestigation::Perform(EChangeVisibleTasks& e, const std::string&)
{
    CPersonage* personage = EventPersonage();
    if (personage) {
        // Hiding comes before showing, so a task named in both lists gets the showing call last.
        for (const std::string& task : e.hideInvTasks)
            personage->ChangeVisibleInvTask(task, false, false);
        for (const std::string& task : e.showInvTasks)
            personage->ChangeVisibleInvTask(task, true, e.moveShowTaskToBottom);
        for (const std::string& text : e.hideRoomTasks) {
            // Room tasks are addressed by room and name together, while inventory tasks need only
            // a name.
            const ItemKey task(text);
            personage->ChangeVisibleRoomTask(task.room, task.name, false, false);
        }
        for (const std::string& text : e.showRoomTasks) {
            const ItemKey task(text);
            personage->ChangeVisibleRoomTask(task.room, task.name, true, e.moveShowTaskToBottom);
        }
    }
    RefreshCurrentRoom();
    return true;
}

bool CInvestigation::Perform(EAddISpyToTask& e, const std::string&)
{
    CPersonage* personage = EventPersonage();
    const std::string roomName = CurrentRoomName();
    // The task is generated for the room the player is in, not for one named by the event.
    if (personage)
        personage->GenISpyTaskInRoom(roomName, e.iSpyCount, true, true, false);
    RefreshCurrentRoom();
    return true;
}

bool CInvestigation::Perform(EJumpToRoom& e, const std::string&)
{
    // The event says whether to save the room and JumpToRoom asks whether not to push it, hence
    // the negation. The map and back settings below apply only if the jump was accepted.
    if (JumpToRoom(e.jumpRoomName, e.closeUpMode, !e.saveRoom)) {
        m_mapEnabled = !e.mapDisable;
        // Clearing the stack removes the way back itself; hiding the button alone would leave
        // rooms to return to.
        if (e.backDisable) {
            m_roomStack.clear();
            SetWidgetVisible("back_button", false);
        }
        // A jump into a close-up that stacks the old room disables the map button, so it has to be
        // enabled again after the jump.
        if (m_mapRoom && m_mapEnabled)
            SetWidgetEnabled("map_button", true);
    }
    return true;
}

bool CInvestigation::Perform(EInvestigationWin& e, const std::string&)
{
    CInGameDialogs* d = m_dialogs;
    // OpenGlobalMap leaves the current room itself, so the other branch leaves it only when the
    // map is not wanted.
    if (e.isGoToMap)
        OpenGlobalMap();
    else if (m_currentRoom)
        m_currentRoom->Leave();
    SetRefresh(false);
    if (d)
        d->endNotice.Show(e.isEndGame);
    EnterDialogState(StateEndNotice);
    // Each dossier is added only if the profile lacks it, so winning the same investigation again
    // makes no duplicates.
    for (const std::string& id : m_dossiers)
        if (std::find(g_profile.dossiers.begin(), g_profile.dossiers.end(), id) == g_profile.dossiers.end())
            g_profile.dossiers.push_back(id);
    return true;
}

bool CInvestigation::Perform(EInvestigationClose&, const std::string&)
{
    Leave();
    // Set after Leave, so the finished state is the one that remains.
    m_state = StateFinished;
    return true;
}

bool CInvestigation::Perform(EChangeCursorOnItem& e, const std::string&)
{
    for (const std::string& text : e.items) {
        if (CSpyItem* item = EventItem(text))
            item->SetCursorName(e.cursor);
        else
            a_log("Warning, item \"%s\" not founded!", text.c_str());
    }
    return true;
}

bool CInvestigation::Perform(EAddThemeInJournal& e, const std::string&)
{
    // The theme is filed under this investigation's name; without a journal room the event does
    // nothing.
    if (CJournal* journal = Journal())
        journal->AddNewThemeInJournal(e.themeId, m_name, e.isGuide);
    return true;
}

bool CInvestigation::Perform(EChangeRoomName& e, const std::string&)
{
    // Here the key's name part is not an item but the display name to select for the room in its
    // first part.
    const ItemKey name(e.nameId);
    if (m_rooms && m_rooms->HasRoom(name.room))
        m_rooms->GetRoom(name.room)->SelectDisplayName(name.name);
    return true;
}

bool CInvestigation::Perform(EChangeMapButton& e, const std::string&)
{
    if (CGlobalMap* map = Map()) {
        map->mapEnabled = e.buttonEnabled;
        // The button pulses only when the map becomes available, not when it is taken away.
        if (e.buttonEnabled)
            HighlightMapButton();
    }
    return true;
}

bool CInvestigation::Perform(EChangeMapState& e, const std::string&)
{
    // The pulse depends on AddLocation returning true; otherwise the map button is left alone.
    if (CGlobalMap* map = Map(); map && map->AddLocation(e.areaEntrance, e.roomEntrance))
        HighlightMapButton();
    return true;
}

bool CInvestigation::Perform(EChangeHintState& e, const std::string&)
{
    CPersonage* personage = EventPersonage();
    const std::string roomName = CurrentRoomName();
    if (personage)
        personage->SetRoomHintState(roomName, e.enableLeftHint ? 1 : 0);
    return true;
}

bool CInvestigation::Perform(ESearchFinish& e, const std::string& scope)
{
    CInGameDialogs* d = m_dialogs;
    const std::string roomName = CurrentRoomName();
    SetRefresh(false);
    if (d) {
        d->searchFinish.SetTextById(e.textId, scope);
        d->searchFinish.Show();
    }
    PlaySound(m_dialogSound);
    EnterDialogState(StateSearchFinish);
    // The location is marked by the name of the current room, read at the top of the method.
    if (d)
        d->mapCE.SetLocationCompleted(roomName);
    return true;
}

void CInvestigation::OnEventChangePersonages(CSpyEventBase* event)
{
    // An event of another kind, or null, changes nothing.
    auto* e = dynamic_cast<EChangePersonages*>(event);
    if (!e || !m_personages)
        return;
    // The old room is left while the old personage is still selected. The matching Entry comes at
    // the end, once the new one has been chosen.
    if (m_currentRoom)
        m_currentRoom->Leave();
    if (CPersonage* current = m_personages->GetCurrentPersonage())
        current->GetFocusedItem().room.clear();

    // Removal comes first, so somebody named in both lists ends up active.
    for (const std::string& name : e->quitPersonages)
        m_personages->RemoveActivePersonage(name);
    for (const std::string& name : e->newPersonages)
        m_personages->AddActivePersonage(name);

    for (const EChangePersonages::Transfer& transfer : e->transfers) {
        CPersonage* giver = m_personages->GetPersonage(transfer.giver);
        CPersonage* receiver = m_personages->GetPersonage(transfer.receiver);
        if (!giver || !receiver) {
            // Names whichever side is missing; if both are, the giver is named. Only this transfer
            // is dropped and the rest still run.
            a_log("CInvestigation::OnEventChangePersonages(). Personage '%s' not exist!",
                  (giver ? transfer.receiver : transfer.giver).c_str());
            continue;
        }
        // The item is taken from the giver before the receiver gets it, so a missing item adds
        // nothing to the receiver.
        if (CSpyItem* item = giver->GetInventory().DelItem(transfer.item))
            receiver->GetInventory().AddItem(item);
        else
            a_log("CInvestigation::FrameMove(). Change personage event, item '%s' not exist!", transfer.item.c_str());
    }

    for (const std::string& text : e->sendFinishedTasks) {
        // In these keys the room part holds a personage's name and the name part an inventory
        // task.
        const ItemKey task(text);
        CPersonage* owner = m_personages->GetPersonage(task.room);
        if (!owner)
            a_log("CInvestigation::OnEventChangePersonages(). Personage '%s' not exist!", task.room.c_str());
        else if (!owner->FinishInvTask(task.name))
            a_log("CInvestigation::OnEventChangePersonages(). Personage '%s', task '%s' not exist!", task.room.c_str(),
                  task.name.c_str());
    }

    // The ringtone is stopped, not started: it ends when the change takes place.
    if (!e->ringtone.empty())
        if (aSoundManager* sounds = m_hub ? m_hub->GetSoundManager() : nullptr; sounds && sounds->HasSound(e->ringtone, ""))
            sounds->GetSound(e->ringtone, "")->Stop();

    // The first new name becomes the current personage. This must come before the map or the room
    // is entered, so that they open for the right one.
    if (!e->newPersonages.empty())
        SelectPersonage(e->newPersonages.front());

    if (e->isGoToMap)
        OpenGlobalMap();
    else if (m_currentRoom)
        m_currentRoom->Entry(nullptr);

    if (m_dialogs)
        m_dialogs->message.SetText(u"");
}

void CInvestigation::ShowIdentifiedOpenItem()
{
    // Does nothing unless the event still remembered is an item identification that names an item
    // to open.
    if (auto* e = dynamic_cast<ENpcItemIdent*>(m_currentEvent); e && !e->openItem.empty())
        if (CSpyItem* item = EventItem(e->openItem))
            item->SetVisible(true);
}

void CInvestigation::ApplyEventItemsVisibility()
{
    auto* e = dynamic_cast<EEventForItem*>(m_currentEvent);
    if (!e)
        return;
    // Hiding runs before showing, so an item named in both fields ends up visible. Each change
    // refreshes the room separately.
    if (CSpyItem* item = e->hideItem.empty() ? nullptr : EventItem(e->hideItem)) {
        item->SetVisible(false);
        RefreshCurrentRoom();
    }
    if (CSpyItem* item = e->showItem.empty() ? nullptr : EventItem(e->showItem)) {
        item->SetVisible(true);
        RefreshCurrentRoom();
    }
}
