// The investigation's side of the events: which event runs next and what each
// kind does to the inventory, the journal, the map, the panel, the personages,
// the dialogs and the room stack.
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyEventBase.h"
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
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aSound.h"

#include <algorithm>

using namespace SpyEvents;

bool CInvestigation::IsMessageShown() { return m_dialogs && m_dialogs->message.IsVisible(); }

bool CInvestigation::ProcessEvents()
{
    // Room events go first; at most one event runs per call.
    if (m_currentRoom)
        if (CSpyEventBase* event = m_currentRoom->GetEventsManager().GetNextEvent()) {
            m_currentEvent = event;
            event->SetFired();
            return ExecuteEvent(event, m_currentRoom->GetName());
        }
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
    const ItemKey key(text);
    return rooms && rooms->HasItem(key.room, key.name) ? rooms->GetItem(key.room, key.name) : nullptr;
}

} // namespace

CSpyItem* CInvestigation::EventItem(const std::string& text) const { return FindItem(m_rooms, text); }

aImage* CInvestigation::EventImage(const std::string& name) const
{
    aImageManager* images = m_hub ? m_hub->GetImageManager() : nullptr;
    return images && !name.empty() ? images->GetImage(name, "") : nullptr;
}

void CInvestigation::RefreshCurrentRoom() const
{
    if (m_currentRoom)
        m_currentRoom->RefreshState(false);
}

void CInvestigation::EnterDialogState(int32_t state)
{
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
    if (!event)
        return false;
    const std::string kind = event->GetClassName();
    CInGameDialogs* d = m_dialogs;
    CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    const std::string roomName = m_currentRoom ? m_currentRoom->GetName() : std::string();

    if (kind == EChangePersonages::GetClassStaticName()) {
        auto& e = static_cast<EChangePersonages&>(*event);
        m_savedState = m_state;
        const bool sameName = !e.quitPersonages.empty() && !e.newPersonages.empty() &&
                              e.quitPersonages.front() == e.newPersonages.front();
        if (!sameName)
            OnEventChangePersonages(event);
        if (!e.textId.empty()) {
            personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
            if (d)
                d->helpPers.ShowPersonage(personage ? personage->GetName() : std::string(), e.textId);
            SetRefresh(false);
            EnterDialogState(StateHelpPers);
        }
    } else if (kind == ENpcItemIdent::GetClassStaticName()) {
        auto& e = static_cast<ENpcItemIdent&>(*event);
        SetRefresh(false);
        if (d) {
            d->itemIdent.SetTextById(e.textId, scope);
            d->itemIdent.SetNpcImage(EventImage(e.npcImage));
        }
        if (e.isDelItem && personage)
            for (const std::string& item : e.removeItems)
                personage->GetInventory().DelItem(item);
        m_identifiedItem = EventItem(e.showItem);
        if (d)
            d->itemIdent.Show();
        PlaySound(m_dialogSound);
        EnterDialogState(StateItemIdent);
    } else if (kind == EChangePersonageInfo::GetClassStaticName()) {
        auto& e = static_cast<EChangePersonageInfo&>(*event);
        CPersonage* target = e.forPersonage.empty() ? personage
                             : m_personages      ? m_personages->GetPersonage(e.forPersonage)
                                                 : nullptr;
        const ItemKey key(e.item);
        if (target) {
            if (key.name == "ROOM")
                target->ChangeRoomInfo(key.room, e.typeInfo, e.newInfo);
            else
                target->ChangeItemInfo(key, e.typeInfo, e.newInfo);
            if (m_currentRoom && key.room == roomName)
                RefreshCurrentRoom();
        }
    } else if (kind == EChangePersonagePhoto::GetClassStaticName()) {
        auto& e = static_cast<EChangePersonagePhoto&>(*event);
        if (e.namePhoto != "NULL" && d)
            d->panel.SetPersonagePhoto(e.namePhoto);
    } else if (kind == EPersonagesDialog::GetClassStaticName()) {
        auto& e = static_cast<EPersonagesDialog&>(*event);
        if (StartPersonagesDialog(e.textIdPrefix))
            EnterDialogState(StateConversation);
    } else if (kind == EShowMessage::GetClassStaticName()) {
        auto& e = static_cast<EShowMessage&>(*event);
        if (d)
            d->ShowMessage(e.textId, scope, true);
    } else if (kind == EEventForItem::GetClassStaticName()) {
        auto& e = static_cast<EEventForItem&>(*event);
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
    } else if (kind == EEventForComics::GetClassStaticName()) {
        auto& e = static_cast<EEventForComics&>(*event);
        if (m_currentRoom)
            m_currentRoom->Leave();
        if (d)
            d->scenePlayer.PlayScene("language:Comics/", e.comicsName, true, e.comicsMusic, "");
        EnterDialogState(StateComics);
    } else if (kind == EPlayFlash::GetClassStaticName()) {
        auto& e = static_cast<EPlayFlash&>(*event);
        if (!d || !d->flashPlayer.PlayFlash(e.flashFile, e.musicName, ""))
            return false;
        if (m_currentRoom)
            m_currentRoom->Leave();
        d->panel.Hide();
        EnterDialogState(StateFlash);
    } else if (kind == EMagicStarsChanger::GetClassStaticName()) {
        auto& e = static_cast<EMagicStarsChanger&>(*event);
        for (const std::string& text : e.items)
            if (CSpyItem* item = EventItem(text))
                item->SetMagicStars(e.showStars);
    } else if (kind == EGlintChanger::GetClassStaticName()) {
        auto& e = static_cast<EGlintChanger&>(*event);
        for (const std::string& text : e.items)
            if (CSpyItem* item = EventItem(text))
                item->SetGlint(e.showGlint);
    } else if (kind == EDelFromInventory::GetClassStaticName()) {
        auto& e = static_cast<EDelFromInventory&>(*event);
        if (personage)
            for (const std::string& item : e.delItems)
                personage->GetInventory().DelItem(item);
    } else if (kind == ESetTaskCompleted::GetClassStaticName()) {
        auto& e = static_cast<ESetTaskCompleted&>(*event);
        const ItemKey key(e.taskItem);
        if (personage) {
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
    } else if (kind == EChangeVisibleTasks::GetClassStaticName()) {
        auto& e = static_cast<EChangeVisibleTasks&>(*event);
        if (personage) {
            for (const std::string& task : e.hideInvTasks)
                personage->ChangeVisibleInvTask(task, false, false);
            for (const std::string& task : e.showInvTasks)
                personage->ChangeVisibleInvTask(task, true, e.moveShowTaskToBottom);
            for (const std::string& text : e.hideRoomTasks) {
                const ItemKey task(text);
                personage->ChangeVisibleRoomTask(task.room, task.name, false, false);
            }
            for (const std::string& text : e.showRoomTasks) {
                const ItemKey task(text);
                personage->ChangeVisibleRoomTask(task.room, task.name, true, e.moveShowTaskToBottom);
            }
        }
        RefreshCurrentRoom();
    } else if (kind == EAddISpyToTask::GetClassStaticName()) {
        auto& e = static_cast<EAddISpyToTask&>(*event);
        if (personage)
            personage->GenISpyTaskInRoom(roomName, e.iSpyCount, true, true, false);
        RefreshCurrentRoom();
    } else if (kind == EJumpToRoom::GetClassStaticName()) {
        auto& e = static_cast<EJumpToRoom&>(*event);
        if (JumpToRoom(e.jumpRoomName, e.closeUpMode, !e.saveRoom)) {
            m_mapEnabled = !e.mapDisable;
            if (e.backDisable) {
                m_roomStack.clear();
                SetWidgetVisible("back_button", false);
            }
            if (m_mapRoom && m_mapEnabled)
                SetWidgetEnabled("map_button", true);
        }
    } else if (kind == EInvestigationWin::GetClassStaticName()) {
        auto& e = static_cast<EInvestigationWin&>(*event);
        if (e.isGoToMap)
            OpenGlobalMap();
        else if (m_currentRoom)
            m_currentRoom->Leave();
        SetRefresh(false);
        if (d)
            d->endNotice.Show(e.isEndGame);
        EnterDialogState(StateEndNotice);
        for (const std::string& id : m_dossiers)
            if (std::find(g_profile.dossiers.begin(), g_profile.dossiers.end(), id) == g_profile.dossiers.end())
                g_profile.dossiers.push_back(id);
    } else if (kind == EInvestigationClose::GetClassStaticName()) {
        Leave();
        m_state = StateFinished;
    } else if (kind == EChangeCursorOnItem::GetClassStaticName()) {
        auto& e = static_cast<EChangeCursorOnItem&>(*event);
        for (const std::string& text : e.items) {
            if (CSpyItem* item = EventItem(text))
                item->SetCursorName(e.cursor);
            else
                a_log("Warning, item \"%s\" not founded!", text.c_str());
        }
    } else if (kind == EAddThemeInJournal::GetClassStaticName()) {
        auto& e = static_cast<EAddThemeInJournal&>(*event);
        if (CJournal* journal = Journal())
            journal->AddNewThemeInJournal(e.themeId, m_name, e.isGuide);
    } else if (kind == EChangeRoomName::GetClassStaticName()) {
        auto& e = static_cast<EChangeRoomName&>(*event);
        const ItemKey name(e.nameId);
        if (m_rooms && m_rooms->HasRoom(name.room))
            m_rooms->GetRoom(name.room)->SelectDisplayName(name.name);
    } else if (kind == EChangeMapButton::GetClassStaticName()) {
        auto& e = static_cast<EChangeMapButton&>(*event);
        if (CGlobalMap* map = Map()) {
            map->mapEnabled = e.buttonEnabled;
            if (e.buttonEnabled)
                HighlightMapButton();
        }
    } else if (kind == EChangeMapState::GetClassStaticName()) {
        auto& e = static_cast<EChangeMapState&>(*event);
        if (CGlobalMap* map = Map(); map && map->AddLocation(e.areaEntrance, e.roomEntrance))
            HighlightMapButton();
    } else if (kind == EChangeHintState::GetClassStaticName()) {
        auto& e = static_cast<EChangeHintState&>(*event);
        if (personage)
            personage->SetRoomHintState(roomName, e.enableLeftHint ? 1 : 0);
    } else if (kind == ESearchFinish::GetClassStaticName()) {
        SetRefresh(false);
        if (d)
            d->searchFinish.Show();
        PlaySound(m_dialogSound);
        EnterDialogState(StateSearchFinish);
        if (d)
            d->mapCE.SetLocationCompleted(roomName);
    } else {
        // AddScore, LocationFinish and the plain base: fired, nothing more.
        return false;
    }
    return true;
}

void CInvestigation::OnEventChangePersonages(CSpyEventBase* event)
{
    auto* e = dynamic_cast<EChangePersonages*>(event);
    if (!e || !m_personages)
        return;
    if (m_currentRoom)
        m_currentRoom->Leave();
    if (CPersonage* current = m_personages->GetCurrentPersonage())
        current->GetFocusedItem().room.clear();

    for (const std::string& name : e->quitPersonages)
        m_personages->RemoveActivePersonage(name);
    for (const std::string& name : e->newPersonages)
        m_personages->AddActivePersonage(name);

    for (const EChangePersonages::Transfer& transfer : e->transfers) {
        CPersonage* giver = m_personages->GetPersonage(transfer.giver);
        CPersonage* receiver = m_personages->GetPersonage(transfer.receiver);
        if (!giver || !receiver) {
            a_log("CInvestigation::OnEventChangePersonages(). Personage '%s' not exist!",
                  (giver ? transfer.receiver : transfer.giver).c_str());
            continue;
        }
        if (CSpyItem* item = giver->GetInventory().DelItem(transfer.item))
            receiver->GetInventory().AddItem(item);
        else
            a_log("CInvestigation::FrameMove(). Change personage event, item '%s' not exist!", transfer.item.c_str());
    }

    for (const std::string& text : e->sendFinishedTasks) {
        const ItemKey task(text);
        CPersonage* owner = m_personages->GetPersonage(task.room);
        if (!owner)
            a_log("CInvestigation::OnEventChangePersonages(). Personage '%s' not exist!", task.room.c_str());
        else if (!owner->FinishInvTask(task.name))
            a_log("CInvestigation::OnEventChangePersonages(). Personage '%s', task '%s' not exist!", task.room.c_str(),
                  task.name.c_str());
    }

    if (!e->ringtone.empty())
        if (aSoundManager* sounds = m_hub ? m_hub->GetSoundManager() : nullptr; sounds && sounds->HasSound(e->ringtone, ""))
            sounds->GetSound(e->ringtone, "")->Stop();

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
    if (auto* e = dynamic_cast<ENpcItemIdent*>(m_currentEvent); e && !e->openItem.empty())
        if (CSpyItem* item = EventItem(e->openItem))
            item->SetVisible(true);
}

void CInvestigation::ApplyEventItemsVisibility()
{
    auto* e = dynamic_cast<EEventForItem*>(m_currentEvent);
    if (!e)
        return;
    if (CSpyItem* item = e->hideItem.empty() ? nullptr : EventItem(e->hideItem)) {
        item->SetVisible(false);
        RefreshCurrentRoom();
    }
    if (CSpyItem* item = e->showItem.empty() ? nullptr : EventItem(e->showItem)) {
        item->SetVisible(true);
        RefreshCurrentRoom();
    }
}
