// CInvestigation: the investigation's block of a saved game, with the
// settling before saving and the fix-ups after loading.
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/SerializeBlocks.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aMusicManager.h"

namespace {

// A state that waits for a dialog gives way to the state the dialog was opened from.
int32_t ResumedState(int32_t state, int32_t savedState)
{
    if (!CInvestigation::WaitsForDialog(state))
        return state;
    return savedState >= CInvestigation::StatePlaying && !CInvestigation::WaitsForDialog(savedState)
               ? savedState
               : int32_t(CInvestigation::StatePlaying);
}

} // namespace

void CInvestigation::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;
    aMusicManager* music = m_hub ? m_hub->GetMusicManager() : nullptr;

    int32_t state = m_state;
    int32_t savedState = m_savedState;
    if (unit.mode == aSerializeUnit::MODE_SAVE) {
        if (m_currentRoom && m_currentRoom == m_journalRoom) {
            CloseJournal();
        } else if (m_currentRoom && m_currentRoom == m_mapRoom && !g_profile.findAllMode) {
            CloseGlobalMap();
        } else if (m_currentRoom) {
            m_currentRoom->PrepareSave(unit);
            m_currentRoom->ReleaseItemOnCursor(false);
        }
        // Neither the flights to the inventory nor the picked item are
        // saved: a pick under way ends in the inventory now.
        if (m_currentRoom) {
            m_currentRoom->FinishPickEffects();
            if (m_currentRoom->GetState() == CRoomBase::StatePicked)
                m_currentRoom->FinishPickItem();
        }
        // A conversation is not saved: the panel is written as the talk leaves it.
        if (m_state == StateConversation)
            EndConversationLook();
        // Paused over a dialog: the pause is kept and goes on to the state under the dialog.
        if (m_state == StatePaused)
            savedState = SettleDialogForSave(m_savedState, m_pausedSavedState);
        else
            state = SettleDialogForSave(m_state, m_savedState);
    }

    SerializeEntity(unit, m_tipEvents);
    if (m_dialogs) {
        SerializeEntity(unit, m_dialogs->tipManager);
        SerializeEntity(unit, m_dialogs->panel);
        SerializeEntity(unit, m_dialogs->message);
    }
    if (m_personages)
        SerializeEntity(unit, *m_personages);
    if (m_rooms) {
        auto child = unit.BeginChild(m_rooms->entityName, m_rooms->entityKeep);
        uint8_t version = 0;
        child->SerializeRaw(&version, 1);
        m_rooms->SerializeRooms(*child);
        child->End();
    }
    SerializeEntity(unit, m_events);
    SerializeEntity(unit, m_hints);

    SerializeValue(unit, state);
    SerializeValue(unit, savedState);
    if (loading) {
        m_savedState = savedState;
        m_pausedSavedState = -1;
        // A game saved waiting for a dialog (by an older build) would wait
        // for ever: continuing shows no dialog.
        m_state = ResumedState(state, m_savedState);
    }
    SerializeString(unit, m_lastLocation);
    SerializeValue(unit, m_fade);
    SerializeValue(unit, m_mapEnabled);
    SerializeString(unit, m_locationToLoad);
    CRoomBase* current = m_currentRoom;
    if (m_rooms)
        m_rooms->SerializeRoomRef(unit, current, false);
    uint32_t count = static_cast<uint32_t>(m_roomStack.size());
    unit.SerializeSize(count);
    if (loading) {
        unit.RequireBytes(count);
        m_roomStack.assign(count, nullptr);
    }
    for (CRoomBase*& room : m_roomStack)
        if (m_rooms)
            m_rooms->SerializeRoomRef(unit, room, true);
    std::string track, group;
    if (!loading && music)
        track = music->GetCurrentTrack(group);
    SerializeString(unit, track);
    SerializeString(unit, group);

    if (!loading)
        return;
    m_currentRoom = current;
    if (music)
        music->ChangeTrack(track, g_profile.musicVolume, true, true, group);
    if (CPersonage* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr) {
        SelectPersonage(personage->GetName());
        if (m_currentRoom && m_dialogs) {
            m_dialogs->panel.SetIspyList(&personage->GetRoomInfo(m_currentRoom->GetName()).roomTasks,
                                         m_currentRoom->GetName(), false);
            SetWidgetVisible("solve_button", m_currentRoom->GetRoomFlags()[2] != 0);
        }
        m_cursorVisible = true;
        m_hints.SetInventory(&m_hintSources);
    }
    if (m_currentRoom)
        m_hints.SetRoom(m_currentRoom->GetName());
    if (!g_profile.findAllMode || m_currentRoom) {
        if (m_currentRoom && m_currentRoom == m_mapRoom) {
            m_currentRoom = nullptr;
            OpenGlobalMap();
        } else if (m_dialogs) {
            m_dialogs->panel.room = m_currentRoom;
            // No dialog is waited for after loading: the portrait answers, and
            // the back button follows the room (an older save kept a talk's look).
            SetWidgetEnabled("personage_photo", true);
            m_dialogs->panel.inventorySlide.canShow = true;
            PlaceBackButton();
        }
    } else {
        m_state = StateLoadLocation;
    }
    m_cursorFreeze.Unfreeze(true);
}

bool CInvestigation::WaitsForDialog(int32_t state)
{
    switch (state) {
    case StateHelpPers:
    case StatePickItem:
    case StatePickEvidence:
    case StateItemIdent:
    case StateEventForItem:
    case StateConversation:
    case StateSolveConfirm:
    case StateSearchFinish:
        return true;
    default:
        return false;
    }
}

int32_t CInvestigation::SettleDialogForSave(int32_t state, int32_t savedState)
{
    if (!WaitsForDialog(state))
        return state;
    // What the answer would still do is done now (the picked item of the
    // pick dialogs went to the inventory with the pick); the answer, when it
    // still comes, finds it done.
    if (state == StateEventForItem)
        ApplyEventItemsVisibility();
    else if (state == StateItemIdent)
        ShowIdentifiedOpenItem();
    return ResumedState(state, savedState);
}

CInvestigation::PlaySnapshot CInvestigation::TakePlaySnapshot() const
{
    PlaySnapshot snapshot;
    snapshot.state = m_state;
    snapshot.savedState = m_savedState;
    snapshot.room = m_currentRoom;
    snapshot.interactive = !m_dialogs || m_dialogs->panel.interactive;
    return snapshot;
}

void CInvestigation::RestorePlaySnapshot(const PlaySnapshot& before)
{
    // The save closed the journal or the map: opened again from play, as the
    // player had opened it.
    if (before.room && before.room != m_currentRoom) {
        m_state = StatePlaying;
        if (before.room == m_journalRoom)
            OpenJournal();
        else if (before.room == m_mapRoom)
            OpenGlobalMap();
    }
    m_state = before.state;
    m_savedState = before.savedState;
    SetRefresh(before.interactive);
}
