// CInvestigation: the investigation's block of a saved game, with the
// settling before saving and the fix-ups after loading.
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/SerializeBlocks.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aMusicManager.h"

void CInvestigation::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;
    aMusicManager* music = m_hub ? m_hub->GetMusicManager() : nullptr;

    if (unit.mode == aSerializeUnit::MODE_SAVE) {
        if (m_currentRoom && m_currentRoom == m_journalRoom) {
            CloseJournal();
        } else if (m_currentRoom && m_currentRoom == m_mapRoom && !g_profile.findAllMode) {
            CloseGlobalMap();
        } else if (m_currentRoom) {
            m_currentRoom->PrepareSave(unit);
            m_currentRoom->ReleaseItemOnCursor(false);
        }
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

    SerializeValue(unit, m_state);
    SerializeValue(unit, m_savedState);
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
        }
    } else {
        m_state = StateLoadLocation;
    }
    m_cursorFreeze.Unfreeze(true);
}
