/*
 * Takes an investigation through its life cycle: Init stores the collaborators, Load reads the
 * settings and brings in rooms and texts, Create builds the rest once loading is done, Reset makes
 * it ready to play and Close undoes the load. Each step checks m_state and returns when called out
 * of turn. Create and Reset still read m_settings, so what Load put there must stay in place.
 * Close goes back to the initialised state, from which another Load can run.
 */
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/Rooms/Locations/CGlobalMap.h"
#include "game/SpyGame/Rooms/Locations/CJournal.h"

#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/shell/CGameIni.h"
#include "game/shell/Profile.h"

#include "umbr/gui/Server.h"
#include "umbr/gui/Window.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aAmbientSoundSystem.h"
#include "umbr/util/aRandom.h"

namespace {

bool FileExists(const std::string& path)
{
    aFileServer* files = aFileServer::get();
    return files && files->fileExists(path, true);
}

// The order here is the index into m_textPaths: Load builds path 0 from the first name and path 2
// from the last.
const char* const TextFiles[] = {"investigation.txt", "speaks.txt", "hints.txt"};
const char* const CommonTexts = "language:Text/Inv_common.txt";

} // namespace

CInvestigation::CInvestigation() { entityName.clear(); }

// Inside a destructor virtual calls stop at this class, so an override of Close or Leave in a
// derived class does not run from here.
CInvestigation::~CInvestigation() { Close(); }

void CInvestigation::Init(CInGameDialogs* dialogs, CRoomsManager* rooms, CPersonagesManager* personages)
{
    // Only the first call has an effect; a later one keeps the pointers already stored.
    if (m_state != StateConstructed)
        return;
    m_dialogs = dialogs;
    m_rooms = rooms;
    m_personages = personages;
    m_hub = CResManager::getSingleton();
    m_hintSources.SetPersonages(personages);
    m_events.SetInvestigation(this);
    m_tipEvents.Init(dialogs, this);
    m_playArea = aRect(0, 0, 1024, 768);
    m_frameWindow = std::make_shared<GUI::Window>("");
    m_state = StateInitialised;
}

void CInvestigation::Load(const std::string& baseFolder, const std::string& name)
{
    if (m_state == StateConstructed)
        return;
    // Has to run before the members below are replaced: it removes rooms and unloads texts by the
    // old m_folder, m_name and m_textPaths.
    Close();
    m_name = name;
    a_log("Load investigation: %s", name.c_str());
    entityName = "Investigation : " + name;
    entityKeep = 0;
    // With base "inv/" and name "one" this gives "inv/one/"; the closing slash lets file names be
    // appended directly.
    m_folder = baseFolder + name + "/";
    m_settings.Load(m_folder + "_investigation.ini");
    m_startRoom = m_settings.HasSectionKey("Main", "StartRoom") ? m_settings.GetSectionValue("Main", "StartRoom") : "";
    // Emptied first, so an investigation without a _speaks.ini does not keep the speaks of the one
    // before it.
    m_speakSettings.Clear();
    if (FileExists(m_folder + "_speaks.ini"))
        m_speakSettings.Load(m_folder + "_speaks.ini");
    m_hintSettings.Clear();
    if (m_settings.HasSectionKey("Main", "Music"))
        m_music = m_settings.GetSectionValue("Main", "Music");
    m_startDisplay = m_settings.GetSectionFloatDef("LoadingScreen", "StartDisplay", 0.f);
    m_timerDisplay = m_settings.GetSectionFloatDef("LoadingScreen", "TimerDisplay", 0.f);
    // Filled before the rooms are added below, because AddRooms receives this object and
    // GetRoomClass answers from this map.
    m_roomClasses.clear();
    if (m_settings.SelectSection("ClassRoomExt"))
        for (bool more = m_settings.FirstKey(); more; more = m_settings.NextKey())
            m_roomClasses[m_settings.GetKeyName()] = m_settings.GetKeyValue();
    if (m_rooms) {
        if (g_profile.findAllMode)
            m_rooms->SetName(this);
        else
            m_rooms->AddRooms(this);
    }
    const CGameIni* ini = CGameIni::getSingleton();
    // Local texts need the settings key, the game ini and a match between the two languages; if
    // one of them fails, the shared language folder is used.
    m_localTexts = m_settings.HasSectionKey("Main", "InternalLanguage") && ini &&
                   m_settings.GetSectionValue("Main", "InternalLanguage") == ini->GetLanguage();
    aLocaleServer* locale = m_hub ? m_hub->GetLocaleServer() : nullptr;
    if (locale && FileExists(CommonTexts))
        locale->LoadFile(CommonTexts, m_name);
    // For an investigation "one" in "inv/", path 0 is "inv/one/Locale/investigation.txt" with
    // local texts and "language:_Investigations/one/investigation.txt" without. The path is stored
    // even when the file does not exist.
    for (int i = 0; i < 3; ++i) {
        m_textPaths[i] = m_localTexts ? m_folder + "Locale/" + TextFiles[i]
                                      : "language:_Investigations/" + m_name + "/" + TextFiles[i];
        if (locale && FileExists(m_textPaths[i]))
            locale->LoadFile(m_textPaths[i], m_name);
    }
    m_state = StateLoaded;
}

// Uses m_rooms unchecked, so the caller must make sure it is set, as Create does.
void CInvestigation::AssembleFindAll()
{
    aStringList& list = m_rooms->LoadRoomList(m_folder);
    std::vector<std::string> names;
    for (; !list.IsEnd(); list.Next())
        names.push_back(list.GetCurrent());
    std::vector<std::string> pool;
    m_settings.GetSectionList(pool, "Personages", "PersonagesList");
    for (const std::string& room : names) {
        int32_t count = 0;
        // The first subfolder that holds the room decides, and the break keeps later ones from
        // being added to the count. A room found in none of them gets 0.
        for (const char* sub : CRoomsManager::SubFolders) {
            const std::string folder = std::string("gamedata:_Locations/") + sub + room + "/";
            aFileServer* files = aFileServer::get();
            if (!files || !files->dirExists(folder, true))
                continue;
            std::vector<std::string> notUsed;
            const std::string ai = "gamedata:_Investigations/FindAll/" + room + "/Ardelle.ai";
            if (FileExists(ai))
                aOptionsFile(ai).GetSectionList(notUsed, "ROOM", "NotUseItems");
            if (FileExists(folder + "items.ini")) {
                aOptionsFile items(folder + "items.ini");
                // With 12 sections in items.ini, 3 of them named in NotUseItems, count ends at 9.
                for (items.FirstSection(); !items.IsSectionsEnd(); items.NextSection()) {
                    const std::string item = items.GetSectionName();
                    if (std::find(notUsed.begin(), notUsed.end(), item) == notUsed.end())
                        ++count;
                }
            }
            break;
        }
        if (m_personages)
            m_personages->SetFindAllItemsCount(room, count);
        // An empty pool chooses nobody rather than dividing by zero.
        m_locationPersonages[room] = pool.empty() ? std::string() : pool[size_t(a_rand()) % pool.size()];
    }
    // Done last, so these three end with no items and no personage even when the room list names
    // them.
    for (const char* room : {"GlobalMap", "Inventory", "Journal"}) {
        if (m_personages)
            m_personages->SetFindAllItemsCount(room, 0);
        m_locationPersonages[room].clear();
    }
}

void CInvestigation::Create()
{
    // Can be called repeatedly while resources load: it returns until the hub reports that it is
    // done. Without a hub there is nothing to wait for.
    if (m_state != StateLoaded || (m_hub && !m_hub->IsLoadDone()))
        return;
    GUI::Server* gui = GUI::Server::Get();
    m_frameStyle = gui ? gui->GetStyle("metal2") : nullptr;
    if (m_frameWindow)
        m_frameWindow->SetStyles(m_frameStyle, m_frameStyle, m_frameStyle);
    // Gives null for a room the manager does not have, and the dynamic_casts below pass that null
    // on. A room of another class also becomes null there.
    auto room = [this](const char* name) -> CRoomBase* {
        return m_rooms && m_rooms->HasRoom(name) ? m_rooms->GetRoom(name) : nullptr;
    };
    m_mapRoom = dynamic_cast<CGlobalMap*>(room("GlobalMap"));
    m_journalRoom = dynamic_cast<CJournal*>(room("Journal"));
    m_inventoryRoom = room("Inventory");
    if (m_personages) {
        // Without a personage there is no one to play a story (logged): the
        // investigation stays loaded, not created, and the game goes back to the
        // menu. A find-all game plays its locations with or without one.
        if (!m_personages->CreatePersonages(m_settings, m_dialogs, m_rooms) && !g_profile.findAllMode)
            return;
        m_personages->LoadAiForAllPersonages(m_folder + "GlobalMap.AI/", "GlobalMap");
        m_personages->LoadPersonagesAi(m_folder, m_name);
    }
    m_locationPersonages.clear();
    if (g_profile.findAllMode) {
        if (m_rooms)
            AssembleFindAll();
    } else if (m_rooms) {
        m_rooms->AfterLoadInitRooms(m_folder, 0, 0);
    }
    if (FileExists(m_folder + "_events.ini"))
        m_events.AddEvents(m_folder + "_events.ini");
    if (aSoundManager* sounds = m_hub ? m_hub->GetSoundManager() : nullptr) {
        m_dialogSound = sounds->GetSound("dialog_show", "");
        m_zoomInSound = sounds->GetSound("closeup_zoomin", "");
        m_zoomOutSound = sounds->GetSound("closeup_zoomout", "");
        aAmbientSoundSystem::UnloadUnusedSounds(sounds);
    }
    m_conversations.Setup(m_speakSettings, m_dialogs ? &m_dialogs->speakPersonages : nullptr, m_rooms);
    m_hints.Init(&m_hintSources, m_rooms);
    m_cursorFreeze.Init();
    m_dossiers.clear();
    if (m_settings.HasSectionKey("Main", "Dossies"))
        a_split(m_settings.GetSectionValue("Main", "Dossies"), ", ", m_dossiers);
    g_guideLeftPage = 0;
    g_guideRightPage = 1;
    if (CJournal* journal = Journal()) {
        journal->ClearSecondList();
        std::vector<std::string> themes;
        if (m_settings.HasSectionKey("Main", "SGAdd"))
            a_split(m_settings.GetSectionValue("Main", "SGAdd"), ", ", themes);
        for (const std::string& theme : themes)
            journal->AddNewThemeInJournal(theme, "", true);
    }
    m_state = StateCreated;
}

void CInvestigation::Reset(bool nextInvestigation)
{
    // Needs a finished Create. Later states have higher numbers, so a game in play can be reset
    // too: StatePlaying is 5, StateLoaded is 2.
    if (m_state <= StateLoaded)
        return;
    if (m_dialogs) {
        m_dialogs->HideAll();
        m_dialogs->HideAllDialogs();
        m_dialogs->panel.interactive = true;
        m_dialogs->panel.ResetState();
    }
    m_fade = 1.f;
    m_cursorVisible = true;
    m_currentRoom = nullptr;
    // This value stands when the settings have no Map section; with one, DisableBtn decides
    // further down.
    m_mapEnabled = true;
    m_backRequested = false;
    m_roomStack.clear();
    m_previousLocation = nullptr;
    if (m_personages)
        m_personages->Reset(nextInvestigation);
    if (m_rooms)
        m_rooms->ResetRooms(m_folder);
    if (CJournal* journal = Journal())
        journal->ResetForInvestigation(nextInvestigation, m_name);
    if (m_dialogs)
        m_dialogs->journal.SetJournalRoom(nullptr);
    if (CGlobalMap* map = Map()) {
        map->Reset();
        map->SetInvestigationName(m_name);
    }
    if (m_inventoryRoom)
        m_inventoryRoom->Reset();
    // The flag is inverted: going on to the next investigation passes false, while a restart
    // passes true and also resets the tip events below.
    if (m_dialogs)
        m_dialogs->tipManager.ResetCounters(!nextInvestigation);
    if (!nextInvestigation)
        m_tipEvents.Reset();
    if (m_settings.SelectSection("Map")) {
        if (CGlobalMap* map = Map())
            for (bool more = m_settings.FirstKey(); more; more = m_settings.NextKey())
                map->AddLocation(m_settings.GetKeyName(), m_settings.GetKeyValue());
        // Selected again after the walk over its keys, so that DisableBtn is read from this
        // section. A missing key or 0 leaves the map on, 1 turns it off.
        m_settings.SelectSection("Map");
        m_mapEnabled = m_settings.GetIntDef("DisableBtn", 0) == 0;
    }
    // Runs outside the Map section's block, so the map room gets the flag even when that section
    // is missing.
    if (CGlobalMap* map = Map())
        map->mapEnabled = m_mapEnabled;
    PlaceRooms();
    m_events.Reset(m_name);
    if (m_dialogs)
        m_dialogs->message.SetText(u"");
    m_clickChecker.Clear();
    m_conversations.Reset(m_speakSettings);
    m_hints.Load(m_hintSettings);
    // Comes after the personages' own Reset, so the first name is taken from the list as that call
    // leaves it. With no active personage nobody is selected.
    if (m_personages && !m_personages->GetActivePersonages().empty())
        SelectPersonage(m_personages->GetActivePersonages().front());
    m_tooltipShown = false;
    m_tooltipAlpha = 0.f;
    m_clickTimes.clear();
    m_playTime = 0.f;
    m_cursorFreeze.Unfreeze(true);
    // -1 means that no state is kept to return to.
    m_savedState = m_pausedSavedState = -1;
    m_state = StateReady;
    m_findCount = 0;
    m_trackIndex = 0;
}

void CInvestigation::Close()
{
    // With nothing loaded there is nothing to undo, so a second Close, or the destructor after an
    // explicit one, does nothing.
    if (m_state < StateLoaded)
        return;
    // Comes first, so that play is left while the rooms, personages and events have not yet been
    // cleared.
    Leave();
    if (m_rooms)
        m_rooms->RemoveRooms(m_folder);
    if (m_personages)
        m_personages->Clear();
    if (m_dialogs)
        m_dialogs->panel.Reset();
    if (aLocaleServer* locale = m_hub ? m_hub->GetLocaleServer() : nullptr) {
        if (FileExists(CommonTexts))
            locale->UnloadFile(CommonTexts, m_name);
        if (FileExists(m_textPaths[0]))
            locale->UnloadFile(m_textPaths[0], m_name);
    }
    m_events.Clear();
    // These pointers lead to rooms handed to RemoveRooms above, so none of them may be kept for
    // the next Load.
    m_currentRoom = nullptr;
    m_roomStack.clear();
    m_previousLocation = nullptr;
    m_mapRoom = m_journalRoom = m_inventoryRoom = nullptr;
    m_name.clear();
    m_music.clear();
    // Init does not run a second time, so the state goes back only this far and Load can follow
    // directly.
    m_state = StateInitialised;
}

std::string CInvestigation::GetRoomClass(const std::string& roomName)
{
    // A lookup with find adds no entry for an unknown room, which operator[] would; such a room
    // answers "NOTEXT".
    const auto found = m_roomClasses.find(roomName);
    return found == m_roomClasses.end() ? "NOTEXT" : found->second;
}

// The static_cast holds because Create stores the result of a dynamic_cast to this type, and a
// null pointer stays null. Journal relies on the same rule, so a new assignment to either member
// must keep to it.
CGlobalMap* CInvestigation::Map() const { return static_cast<CGlobalMap*>(m_mapRoom); }

CJournal* CInvestigation::Journal() const { return static_cast<CJournal*>(m_journalRoom); }
