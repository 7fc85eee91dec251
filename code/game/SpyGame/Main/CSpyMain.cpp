/*
 * Runs the game in progress as a state machine: FrameMove does the current state's work each
 * frame, Render draws for that same state, and handlers move on through SetState. Set-up goes
 * Init, CreateGlobalRooms, InitGlobalRooms, ResetGlobalRooms; each checks the state and returns
 * quietly when called out of turn. From the menu, a start or continue call fills m_chosen and
 * m_startMode. The following frames load, create and enter that investigation, then play it until
 * a menu, the exit question or the end of the list takes over.
 */
#include "game/SpyGame/Main/CSpyMain.h"

#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/dialogs/CDialogOptions.h"
#include "game/shell/CGameIni.h"
#include "game/shell/Profile.h"

#include "platform/input/KeyTable.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResLoader.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/sound/aSound.h"

namespace {

constexpr int Pressed = 2;
constexpr int Released = 1;
// LoaderUpdate also returns this when there is no loader, so the states that wait for a load still
// move on.
constexpr uint32_t LoaderDone = 6;
constexpr const char* StorylineTrack = "vorn_storyline";

bool FolderExists(const std::string& path)
{
    aFileServer* files = aFileServer::get();
    return files && files->dirExists(path, true);
}

// "Journal" gives "gamedata:_Locations/Global/Journal/"; the closing slash belongs to the folder
// name that AddRoom receives.
std::string GlobalFolder(const char* room) { return std::string("gamedata:_Locations/Global/") + room + "/"; }

} // namespace

CSpyMain::CSpyMain() : aSerialize::aSerializeEntity("<SpyMain>", 1) {}

CSpyMain::~CSpyMain()
{
    // Before Init the investigation and the rooms have not been wired together, so there is
    // nothing to close. Afterwards the investigation closes first and its rooms go second, as in
    // CloseInvestigation.
    if (m_state != StateConstructed) {
        m_investigation.Close();
        m_rooms.RemoveAllRooms();
    }
}

void CSpyMain::SetState(int state)
{
    if (state != m_state)
        a_log("CSpyMain. State %d -> %d", m_state, state);
    m_state = state;
}

bool CSpyMain::KeyPressed(int key) const
{
    aInputServer* input = aInputServer::Get();
    return input && input->GetKeyState(key) == Pressed;
}

void CSpyMain::Init(CDialogOptions* options)
{
    if (m_state != StateConstructed)
        return;
    m_hub = CResManager::getSingleton();
    m_loader = CResLoader::getSingleton();
    m_options = options;
    m_rooms.SetContext(&m_personages, &m_dialogs);
    m_investigation.Init(&m_dialogs, &m_rooms, &m_personages);
    SetState(StateInitialised);
}

void CSpyMain::CreateGlobalRooms()
{
    if (m_state != StateInitialised)
        return;
    // A global room without a folder is skipped here, which is why the later loops ask HasRoom
    // before touching one.
    for (const char* room : GlobalRooms)
        if (FolderExists(GlobalFolder(room)))
            m_rooms.AddRoom(room, GlobalFolder(room), &m_investigation);
    m_investigations.Load(std::string(InvestigationsFolder) + "_investigations.list");
    SetState(StateRoomsCreated);
}

void CSpyMain::InitGlobalRooms()
{
    // While the hub is still loading this returns with the state unchanged, so the call can be
    // repeated until the load is done. Without a hub there is nothing to wait for.
    if (m_state != StateRoomsCreated || (m_hub && !m_hub->IsLoadDone()))
        return;
    m_dialogs.OneTimeInit();
    for (const char* room : GlobalRooms)
        if (m_rooms.HasRoom(room))
            m_rooms.AfterLoadInitRoom(room, 0, 0);
    SetState(StateRoomsReady);
}

void CSpyMain::ResetGlobalRooms()
{
    // The early states are named one by one because StateLoad (2) is numbered below
    // StateRoomsCreated (3) yet comes after the global rooms are ready.
    if (m_state == StateConstructed || m_state == StateInitialised || m_state == StateRoomsCreated)
        return;
    for (const char* room : GlobalRooms)
        if (m_rooms.HasRoom(room)) {
            CRoomBase* global = m_rooms.GetRoom(room);
            global->Reset();
            global->SetPosition(aVec2(0.f, 0.f), nullptr);
        }
    SetState(StateMenu);
    // A location load broken off halfway must begin again from its first step.
    m_locationStep = 0;
}

// Moves the list to the entry with this zero-based number and leaves it there for GetCurrent. It
// fails, with the list rewound, if the end, "FindAll" or "9.Investigation" comes first. With
// "1.Demo" as the only entry, 0 succeeds, while 1 steps past it, meets the end and returns false.
bool CSpyMain::SelectInvestigation(int count)
{
    m_investigations.First();
    for (int passed = 0;; ++passed) {
        if (passed == count && count == 0)
            return true;
        const std::string& line = m_investigations.GetCurrent();
        if (m_investigations.IsEnd() || line == "FindAll" || line == "9.Investigation") {
            m_investigations.First();
            return false;
        }
        if (passed == count)
            return true;
        m_investigations.Next();
    }
}

// Gives the zero-based place of m_chosen, or -1 when the list lacks it. The list is rewound either
// way, so a position set by SelectInvestigation is lost.
int CSpyMain::GetInvestigationIndex()
{
    m_investigations.First();
    for (int index = 0; !m_investigations.IsEnd(); ++index, m_investigations.Next())
        if (m_investigations.GetCurrent() == m_chosen) {
            m_investigations.First();
            return index;
        }
    m_investigations.First();
    return -1;
}

void CSpyMain::StartPlay()
{
    if (m_state != StateMenu && m_state != StateFinished)
        return;
    // The epilogue is chosen by name, since SelectInvestigation stops in front of that entry.
    if (g_profile.epilogueMode) {
        m_chosen = "9.Investigation";
    } else {
        // Number 0 succeeds even for an empty list, so the test for an empty name below is what
        // catches that case.
        SelectInvestigation(0);
        m_chosen = m_investigations.GetCurrent();
    }
    if (m_chosen.empty()) {
        // Nothing to play: straight back to the menu.
        a_log("CSpyMain::StartPlay(). The investigations list is empty");
        SetState(StateMenu);
        return;
    }
    m_startMode = StartNew;
    SetState(StateChosen);
}

// The callers have already checked the state. The picture stored with the save takes the place of
// the storyline page, and stays in m_loadingImage until entering or a location load drops it.
void CSpyMain::ContinueSaved(const std::string& name)
{
    m_chosen = name;
    m_startMode = StartContinue;
    m_storylinePage = false;
    DropLoadingImage();
    m_loadingImage = m_saved.LoadPicture();
    SetState(StateChosen);
}

void CSpyMain::ContinuePlay()
{
    if (m_state != StateMenu && m_state != StateFinished)
        return;
    // Set for the case that a new game follows; ContinueSaved clears it again when there is a save
    // to go on with.
    m_storylinePage = true;
    const std::string name = m_saved.Open(m_investigations, false, "CSpyMain::ContinuePlay()");
    if (!name.empty()) {
        ContinueSaved(name);
        return;
    }
    StartPlay();
}

bool CSpyMain::IsStorylineFinished() { return m_saved.IsStorylineFinished(); }

void CSpyMain::ContinuePlayFindAll(bool restart)
{
    if (m_state != StateMenu && m_state != StateFinished)
        return;
    m_storylinePage = true;
    if (!restart) {
        const std::string name = m_saved.Open(m_investigations, true, "CSpyMain::ContinuePlayFindAll()");
        if (!name.empty()) {
            ContinueSaved(name);
            return;
        }
    }
    // Reached on a restart or when no save could be opened; a continued find-all game returns
    // above and keeps the flag as it is.
    g_profile.findAllCompleted = false;
    m_chosen = CSavedGame::FindAll;
    m_startMode = StartNew;
    SetState(StateChosen);
}

bool CSpyMain::Save() { return m_saved.Save(m_chosen); }

void CSpyMain::SaveThumbnail() { m_saved.SaveThumbnail(); }

bool CSpyMain::IsGameInProgress() const
{
    // Relies on the numbering: 12 to 16 are play, the in-game menu, options, how to play and the
    // exit question. A new state numbered in between would count as a game in progress too.
    return m_state >= StatePlay && m_state <= StateExitQuestion &&
           m_investigation.GetState() != CInvestigation::StateLoadLocation;
}

bool CSpyMain::NextInvestigation()
{
    m_dialogs.tipManager.NextLevel();
    // The index call rewinds the list, then SelectInvestigation moves it to the following entry,
    // where GetCurrent reads the name.
    if (SelectInvestigation(GetInvestigationIndex() + 1)) {
        m_chosen = m_investigations.GetCurrent();
        m_startMode = StartNext;
        m_storylinePage = true;
        SetState(StateChosen);
        return true;
    }
    m_dialogs.HideAll();
    // Save writes under m_chosen, so the end marker must be set first; a later ContinuePlay then
    // starts a new storyline.
    m_chosen = CSavedGame::EndGame;
    Save();
    SetState(StateFinished);
    return false;
}

void CSpyMain::CloseInvestigation()
{
    DropLoadingImage();
    if (m_state == StateConstructed)
        return;
    m_investigation.Close();
    m_rooms.RemoveAllRooms();
    // The global rooms are gone as well, so the state returns to where CreateGlobalRooms is
    // accepted again.
    SetState(StateInitialised);
}

void CSpyMain::LoaderBegin(int32_t type, bool threaded, bool logo, bool mainPicture)
{
    if (m_loader)
        m_loader->Begin(type, threaded, logo, mainPicture);
}

void CSpyMain::LoaderShowComicsPage(const std::string& name, float holdTime, float fadeInTime)
{
    if (m_loader)
        m_loader->ShowComicsPage(name, holdTime, fadeInTime);
}

void CSpyMain::LoaderStart(bool plain, bool keepMainPicture)
{
    if (m_loader)
        m_loader->Start(plain, keepMainPicture);
}

uint32_t CSpyMain::LoaderUpdate(float dt) { return m_loader ? m_loader->Update(dt) : LoaderDone; }

void CSpyMain::LoaderFinish()
{
    if (m_loader)
        m_loader->Finish();
}

void CSpyMain::Load()
{
    if (m_hub)
        m_hub->ClearAllTasks();
    // Comes before the storyline page, which asks the investigation for its display times, and
    // after the clearing of old tasks, which would otherwise drop anything queued here.
    m_investigation.Load(InvestigationsFolder, m_chosen);
    if (m_storylinePage)
        ShowStorylinePage();
    LoaderStart(!m_storylinePage, false);
    SetState(StateWait);
}

void CSpyMain::ShowStorylinePage()
{
    // Find-all and epilogue games leave the current music alone.
    if (!g_profile.findAllMode && !g_profile.epilogueMode)
        if (aMusicManager* music = m_hub ? m_hub->GetMusicManager() : nullptr)
            music->ChangeTrack(StorylineTrack, g_profile.musicVolume, true, true, "");
    LoaderShowComicsPage(m_chosen, m_investigation.GetTimerDisplay(), m_investigation.GetStartDisplay());
}

// Called every frame in state 10 until it sets another state. An early return that sets none means
// the same work is tried again next frame.
void CSpyMain::Enter()
{
    if (m_investigation.GetState() < CInvestigation::StateCreated) {
        // Create could not build the investigation: back to the menu.
        a_log("CSpyMain::FrameMove(). The investigation '%s' could not be created", m_chosen.c_str());
        LoaderFinish();
        DropLoadingImage();
        SetState(StateMenu);
        return;
    }
    if (m_holdForMessage) {
        aInputServer* input = aInputServer::Get();
        if (input && input->GetMouseButtonState(aInputServer::Left) == Pressed)
            m_dialogs.message.Close();
        if (m_dialogs.message.IsVisible())
            return;
        m_holdForMessage = false;
    }
    switch (m_startMode) {
    case StartNew:
        LoaderFinish();
        m_investigation.Reset(false);
        m_investigation.Entry();
        break;
    case StartContinue:
        // The save is read over a freshly reset investigation.
        m_investigation.Reset(false);
        if (!m_saved.ReadInvestigation()) {
            // The same investigation is entered fresh once the player has
            // read why (a click or the message's time).
            LoaderFinish();
            // With the mode changed, the next pass takes the StartNew branch, whose Reset follows
            // whatever the failed read left behind.
            m_startMode = StartNew;
            if (m_saved.TakeSetAside()) {
                m_dialogs.ShowMessage("SAVE_UNREADABLE", "", true);
                m_holdForMessage = true;
            }
            return;
        }
        // The state restored from the save decides the call: a ready investigation is entered for
        // the first time, one that was playing or paused is resumed.
        if (m_investigation.GetState() == CInvestigation::StateReady)
            m_investigation.Entry();
        else if (m_investigation.GetState() == CInvestigation::StatePlaying ||
                 m_investigation.GetState() == CInvestigation::StatePaused)
            m_investigation.Resume(true);
        break;
    case StartNext:
        m_investigation.Reset(true);
        // Saved between Reset and Entry, so the file holds the new investigation before it is
        // entered; the thumbnail waits until after Entry.
        Save();
        m_investigation.Entry();
        SaveThumbnail();
        break;
    default:
        break;
    }
    // A find-all game that still has a location to load keeps the loading screen and picture,
    // because LoadLocation goes on using them and drops them at its end.
    if (!(g_profile.findAllMode && m_investigation.GetState() == CInvestigation::StateLoadLocation)) {
        LoaderFinish();
        DropLoadingImage();
    }
    SetState(StatePlay);
}

void CSpyMain::Play(float dt)
{
    // Escape with something held puts it back and does not pause as well.
    const bool couldPause = m_investigation.CanPause();
    const int result = m_investigation.FrameMove(dt);
    switch (result) {
    case CInvestigation::StatePlaying:
        m_dialogs.panel.UpdateHintRecharge(dt);
        [[fallthrough]];
    case CInvestigation::StateJournal:
    case CInvestigation::StateMap:
        // CanPause is asked on both sides of the investigation's frame: before, because the frame
        // may already have put a held item back, and after, because it may have begun something
        // that cannot be paused.
        if (KeyPressed(plat::input::key::Escape) && couldPause && m_investigation.CanPause()) {
            m_investigation.Pause();
            SetState(StateInGameMenu);
        }
        break;
    case CInvestigation::StateFlash:
        // As the menu closes on Escape: the movie closes and play steps back.
        if (KeyPressed(plat::input::key::Escape))
            m_investigation.BackOutOfFlash();
        break;
    case CInvestigation::StateFinished:
        NextInvestigation();
        break;
    // The investigation can be paused by a call from elsewhere, not just by Escape above; the
    // in-game menu then opens in the same way.
    case CInvestigation::StatePaused:
        SetState(StateInGameMenu);
        break;
    case CInvestigation::StateLoadLocation:
        LoadLocation(dt);
        break;
    default:
        break;
    }
}

// Loads one room over several frames: step 0 queues it, step 1 waits for the loader, and the last
// step hands over to the investigation and returns to step 0 for the next location.
void CSpyMain::LoadLocation(float dt)
{
    switch (m_locationStep) {
    case 0: {
        // The loader's main picture is asked for only when no saved picture is held.
        LoaderBegin(0, false, false, m_loadingImage == nullptr);
        if (m_hub)
            m_hub->ClearAllTasks();
        const std::string name = m_investigation.GetLocationToLoad();
        m_rooms.AddRoom(name, m_investigation.GetFolder() + name + "/", &m_investigation);
        LoaderStart(true, m_loadingImage == nullptr);
        m_locationStep = 1;
        break;
    }
    case 1:
        if (LoaderUpdate(dt) == LoaderDone)
            m_locationStep = 2;
        break;
    default:
        m_investigation.OnLocationLoaded();
        m_locationStep = 0;
        LoaderFinish();
        DropLoadingImage();
        SetState(StatePlay);
        break;
    }
}

void CSpyMain::InGameMenu(float dt)
{
    CDialogInGameMenu& menu = m_dialogs.inGameMenu;
    if (!menu.IsVisible())
        menu.Show();
    if (GUI::Server* gui = GUI::Server::Get())
        gui->Update(dt);
    m_investigation.FrameMove(dt);
    // Escape is tested before the menu's own answer and returns, so a button chosen in the same
    // frame has no effect.
    if (KeyPressed(plat::input::key::Escape)) {
        menu.Hide();
        m_investigation.Resume(false);
        SetState(StatePlay);
        return;
    }
    switch (menu.GetState()) {
    case 3:
        menu.Hide();
        m_investigation.Resume(false);
        SetState(StatePlay);
        break;
    case 4:
        SetState(StateOptions);
        break;
    case 5:
        SetState(StateExitQuestion);
        break;
    case 6:
        SetState(StateHowToPlay);
        break;
    default:
        break;
    }
}

void CSpyMain::Options(float dt)
{
    // Init accepts a null options dialog; the player then drops straight back to the in-game menu.
    if (!m_options) {
        SetState(StateInGameMenu);
        return;
    }
    if (!m_options->IsVisible())
        m_options->Show();
    m_dialogs.Update(dt, nullptr, false);
    const int result = m_options->GetState();
    if (result == 3 || result == 4) {
        m_options->Hide();
        SetState(StateInGameMenu);
    }
}

void CSpyMain::HowToPlay()
{
    aInputServer* input = aInputServer::Get();
    if (input && input->GetMouseButtonState(aInputServer::Left) == Released)
        SetState(StateInGameMenu);
}

void CSpyMain::ExitQuestion(float dt)
{
    CDialogConfirmSaveExit& question = m_dialogs.confirmSaveExit;
    if (!question.IsVisible())
        question.Show();
    m_dialogs.Update(dt, nullptr, false);
    switch (question.GetState()) {
    case 3:
        // Saving comes before Leave, so after a failure the investigation is still paused where it
        // was and the menu can resume it.
        if (!m_saved.SaveAndExit(m_chosen)) {
            // Not saved: the player stays, told so over the in-game menu.
            question.Hide();
            m_dialogs.ShowMessage("SAVE_FAILED", "", true);
            SetState(StateInGameMenu);
            break;
        }
        // The investigation is left but not closed, so continuing it from the menu can skip the
        // load and go from state 8 to 10.
        m_investigation.Leave();
        m_dialogs.HideAll();
        SetState(StateMenu);
        break;
    case 4:
        question.Hide();
        SetState(StateInGameMenu);
        break;
    default:
        break;
    }
}

int CSpyMain::FrameMove(float dt)
{
    // Over the loading screen only the message box lives.
    if (m_state == StateLoad || (m_state >= StateChosen && m_state <= StateEnter))
        m_dialogs.message.Update(dt);
    switch (m_state) {
    case StateChosen:
        // An investigation that is already created is reused without loading. Find-all and
        // epilogue games always take the loading branch.
        if (m_investigation.GetName() == m_chosen && m_investigation.GetState() >= CInvestigation::StateCreated &&
            !g_profile.findAllMode && !g_profile.epilogueMode) {
            if (m_startMode == StartNew && m_storylinePage) {
                // A new game of the case in hand: nothing to load, but its
                // story's page over the loading screen as the first time.
                LoaderBegin(GetInvestigationIndex() + 1, true, false, true);
                ShowStorylinePage();
                LoaderStart(false, false);
                SetState(StateWait);
            } else {
                LoaderBegin(GetInvestigationIndex(), false, false, false);
                SetState(StateEnter);
            }
        } else {
            LoaderBegin(GetInvestigationIndex() + 1, true, false, m_storylinePage);
            SetState(StateLoad);
        }
        // The saved game this play replaces could not be read: it was kept
        // aside, and the player learns why over the loading screen.
        if (m_startMode == StartNew && m_saved.TakeSetAside())
            m_dialogs.ShowMessage("SAVE_UNREADABLE", "", true);
        break;
    case StateLoad:
        Load();
        break;
    case StateWait:
        if (LoaderUpdate(dt) == LoaderDone) {
            // A reused investigation is already created and skips this. If Create fails, the state
            // stays below StateCreated and Enter returns to the menu.
            if (m_investigation.GetState() < CInvestigation::StateCreated)
                m_investigation.Create();
            SetState(StateEnter);
        }
        break;
    case StateEnter:
        Enter();
        break;
    case StatePlay:
        Play(dt);
        break;
    case StateInGameMenu:
        InGameMenu(dt);
        break;
    case StateOptions:
        Options(dt);
        break;
    case StateHowToPlay:
        HowToPlay();
        break;
    case StateExitQuestion:
        ExitQuestion(dt);
        break;
    default:
        break;
    }
    return m_state;
}

void CSpyMain::Render()
{
    switch (m_state) {
    case StateChosen:
    case StateLoad:
    case StateWait:
    case StateEnter:
        // Not drawn in StateChosen, because LoaderBegin runs only as that state ends. The order
        // matters: picture first, loader over it, message box on top.
        if (m_loadingImage && m_state != StateChosen)
            m_loadingImage->draw(32.f, 127.f);
        if (m_loader)
            m_loader->Draw();
        if (m_dialogs.message.IsVisible())
            m_dialogs.message.RenderWindow();
        break;
    case StatePlay:
        // Play also covers the loading of a location, during which the loader is drawn instead of
        // the investigation.
        if (m_investigation.GetState() == CInvestigation::StateLoadLocation) {
            if (m_loader)
                m_loader->Draw();
        } else {
            m_investigation.Render();
        }
        break;
    case StateInGameMenu:
    case StateOptions:
    case StateExitQuestion:
        m_investigation.Render();
        break;
    case StateHowToPlay:
        if (aImageManager* images = m_hub ? m_hub->GetImageManager() : nullptr)
            if (aImage* picture = images->GetImage("HowToPlay", ""))
                picture->draw(0.f, 0.f);
        break;
    default:
        break;
    }
}

void CSpyMain::WindowProc(plat::events::Msg message, uint64_t wParam, int64_t lParam)
{
    // Closing the window saves the game in progress as leaving it does.
    if (message == plat::events::Msg::Close && IsGameInProgress() &&
        !(CGameIni::getSingleton() && CGameIni::getSingleton()->DisableSaves))
        m_saved.SaveAndExit(m_chosen);
    // Every message is passed on, Close included, and by then the game has been saved.
    m_investigation.WindowProc(nullptr, uint32_t(message), wParam, lParam);
}
