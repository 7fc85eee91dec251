/*
 * Runs the program as a state machine, from the splash and loading to the menu, the game and the
 * credits. StartSplash leaves the created state; after that, Update does the work of the current
 * state, may switch to another and returns the result, while Render draws by the same state.
 * Loading passes through queueing the lists, waiting for the loader and InitGui before
 * EnterMainMenu picks the first screen. In the menu, the dialogs' result codes choose the next
 * step, and the profile's mode flags decide later how a finished game is treated.
 */
#include "game/manager/CGameManager.h"

#include "game/manager/SplashManager.h"
#include "game/shell/CGameIni.h"
#include "game/shell/ProfilesManager.h"
#include "platform/window/OpenUrl.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aCursorRecord.h"
#include "umbr/resources/aCursorManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aParticlesManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/util/aVec2.h"

namespace {
constexpr const char* SplashScript = "home:SplashScr/settings.ini";
constexpr const char* CreditsImages = "images:Credits/_images.list";
constexpr const char* CreditsScript = "language:credits.ini";
constexpr const char* MoreGamesFile = "home:MoreGames.ini";
constexpr const char* MoreGamesLoad = "home:moregames.ini";
constexpr int ScreenStartup = -1;
// The result of m_loader.Update that ends both loading states.
constexpr uint32_t LoaderFinished = 6;

// The start-up image lists, in queue order.
constexpr CGameManager::ImageList StartupImages[] = {
    {"images:Particles/_images.list", "Particles"},
    {"images:NpcDialogs/_images.list", "NpcDialogs"},
    {"language:Images/NpcDialogs/_images.list", "NpcDialogs", true},
    {"images:PhoneRings/_images.list", "PhoneRings"},
    {"language:Images/PhoneRings/_images.list", "PhoneRings", true},
    {"images:_images.list", ""},
    {"language:Images/_images.list", "", true},
    {"images:CE/_images.list", "", true},
    {"language:Images/CE/_images.list", "", true},
    {"images:InGame/_images.list", ""},
    {"images:GamePanel/_images.list", "GamePanel"},
    {"language:Images/GamePanel/_images.list", "GamePanel", true},
    {"images:Menu/_images.list", "Menu"},
    {"language:Images/Menu/_images.list", "Menu", true},
    {"images:Menu/CE/_images.list", "Menu", true},
    {"language:Images/Menu/CE/_images.list", "Menu", true},
    {"language:Images/Map/CE/_images.list", "Map", true},
    {"language:Images/Map/_images.list", "Map", true},
    {"images:Arrows/_images.list", "Arrows"},
};

// The close-ups' pointing arrows: one section per picture of the group
// "Arrows", its frames stacked top to bottom.
constexpr const char* ArrowOptions = "images:Arrows/_arrows.ini";

// A reference to the global profile, so the mode and completion flags set through it change the
// profile itself.
Profile& CurrentProfile() { return g_profile; }

// Folds a missing hub and a missing music manager into one null, so callers have a single pointer
// to test.
aMusicManager* Music(CResManager* hub) { return hub ? hub->GetMusicManager() : nullptr; }

} // namespace

std::span<const CGameManager::ImageList> CGameManager::StartupImageLists() { return StartupImages; }

// The game piece must be set, since it is used without a null test; makeCredits may be empty, and
// StartCredits then returns to the menu.
CGameManager::CGameManager(Pieces pieces)
    : m_game(std::move(pieces.game)), m_makeCredits(std::move(pieces.makeCredits))
{
}

// The game is dropped first, then the credits and the splash, whatever order the members are
// declared in.
CGameManager::~CGameManager()
{
    m_moreGames.Clear();
    m_game.reset();
    m_credits.reset();
    m_splash.reset();
}

void CGameManager::SetState(int state)
{
    if (state != m_state)
        a_log("CGameManager. State %d -> %d", m_state, state);
    m_state = state;
}

// Works once: past StateCreated it changes nothing and returns the current state. The profiles are
// kept by address, so they must outlive their use here.
int CGameManager::StartSplash(ProfilesManager& profiles)
{
    if (m_state != StateCreated)
        return m_state;
    m_profiles = &profiles;
    // Applied options are written out with the profiles. The callback holds this object, so it
    // must not be called after the manager is gone.
    m_menus.options.SetOnApplied([this] {
        if (m_profiles)
            m_profiles->Save();
    });
    m_resManager = CResManager::getSingleton();
    m_guiServer = GUI::Server::getSingleton();
    m_loader.Init();
    m_game->Init(&m_menus.options);
    // Lets the loading state start the menu theme once, as soon as its track is there.
    m_menuMusicPending = true;

    CGameIni* settings = CGameIni::getSingleton();
    if (settings && settings->SplashScrEnabled) {
        m_splash = std::make_shared<SplashManager>(SplashScript);
        m_splash->SetVolume(CurrentProfile().soundVolume);
        m_splash->Start(true);
        SetState(StateSplash);
    } else {
        SetState(StateBeginLoad);
    }
    return m_state;
}

// Update calls this before it leaves StateQueueLists; in another state nothing is queued. Old
// tasks are cleared first, so the load that follows holds only what is added here.
void CGameManager::AddResourceLists()
{
    if (m_state != StateQueueLists || !m_resManager)
        return;
    CResManager& hub = *m_resManager;
    hub.ClearAllTasks();
    for (const ImageList& entry : StartupImages)
        if (!entry.optional || file_exists(entry.list))
            hub.GetImageManager()->AddListToTask(entry.list, entry.group, "");
    hub.GetParticlesManager()->AddListToTask("particles:_particles.list", "", "");
    hub.GetSoundManager()->AddListToTask("sounds:_sounds.list", "", "~SFX~");
    hub.GetCursorManager()->AddListToTask("cursors:_cursors.list", "Cursors", "");
    hub.LoadCursorsOptions("cursors:_cursors.ini");
    if (file_exists(ArrowOptions))
        hub.LoadArrowOptions(ArrowOptions);
    CGameIni* settings = CGameIni::getSingleton();
    // With music switched off no playlist is queued, and the HasTrack test in StateLoading guards
    // the theme.
    if (settings && settings->Music)
        hub.GetMusicManager()->AddListToTask("music:playlist.txt", "", "");
    m_menus.mainMenu.QueueMenuResources();
    m_game->CreateGlobalRooms();
}

// Needs StateLoaded and a finished load, and ends in StateGuiReady, so a second call does nothing.
// The order matters: the layout is loaded before the dialogs look up their widgets, and the
// dialogs are set up before the name, the options and the extras are applied to them.
void CGameManager::InitGui()
{
    if (m_state != StateLoaded || !m_resManager || !m_resManager->IsLoadDone())
        return;
    m_resManager->CreateArrowAnims();
    if (m_guiServer) {
        m_guiServer->Load("gui:index.agui");
        m_guiServer->InitializeWidgets();
        m_resManager->SetSystemFont(m_guiServer->GetFont("sys_b"));
    }
    if (m_profiles)
        m_profiles->OneTimeInit(m_guiServer ? m_guiServer->GetRoot() : nullptr);
    m_menus.OneTimeInit();
    m_menus.mainMenu.SetUserName(CurrentProfile().name);
    m_menus.options.ApplySettings();
    EnableCompletedExtras(CurrentProfile().gameCompleted);
    SetupMoreGames();
    m_game->InitGlobalRooms();
    SetState(StateGuiReady);
}

// The button survives only if the file exists and KeepMoreGames accepts its link; otherwise it is
// hidden.
void CGameManager::SetupMoreGames()
{
    bool keep = false;
    if (file_exists(MoreGamesFile)) {
        m_moreGames.Load(MoreGamesLoad);
        keep = KeepMoreGames(m_moreGames);
    }
    if (!keep)
        m_menus.mainMenu.HideMoreGames();
}

// Accepts the options only with a non-empty web address under "SETUP"; the caller hides the button
// on false.
bool CGameManager::KeepMoreGames(aOptionsFile& moreGames)
{
    if (!moreGames.HasSectionKey("SETUP", "url"))
        return false;
    const std::string url = moreGames.GetSectionValue("SETUP", "url");
    if (url.empty())
        return false;
    if (!plat::IsWebAddress(url)) {
        // Only web addresses are handed to the desktop.
        a_log("CGameManager::InitGui(). The more-games link is not an http or https address without "
              "control characters; the button is hidden");
        // With the options emptied, OpenMoreGames finds no url either and returns at once.
        moreGames.Clear();
        return false;
    }
    return true;
}

// Handles a failure known at once. One that shows only after the opener has started is picked up
// later by ReportOpenerFailures.
void CGameManager::OpenMoreGames()
{
    if (!m_moreGames.HasSectionKey("SETUP", "url"))
        return;
    const std::string url = m_moreGames.GetSectionValue("SETUP", "url");
    std::string error;
    if (!plat::OpenUrl(url, &error)) {
        a_log("CGameManager. The more-games link could not be opened (%s)", error.c_str());
        m_menus.moreGames.Show();
    }
}

void CGameManager::ReportOpenerFailures()
{
    // The desktop's opener runs on its own; that it found no program for the
    // link shows when it ends.
    bool failed = false;
    // Each failure is logged, but the note is shown once however many there are.
    for (const std::string& error : plat::TakeOpenerFailures()) {
        a_log("CGameManager. The more-games link could not be opened (%s)", error.c_str());
        failed = true;
    }
    // The player is told only while still at the menu the link was asked from.
    if (failed && m_state == StateMenu)
        m_menus.moreGames.Show();
}

// Called when the GUI is ready, when a profile is chosen and when the storyline ends, so the
// buttons follow the current profile's gameCompleted flag.
void CGameManager::EnableCompletedExtras(bool enabled)
{
    for (const char* name : {"Findallmode", "Epilogue"}) {
        if (GUI::Widget* button = m_menus.mainMenu.GetButton(name))
            button->SetEnabled(enabled);
    }
    m_menus.mainMenu.EnableExtras(enabled);
}

// Ignores calls made before loading is done or after quitting. When Update's own InitGui has
// succeeded, the state is already StateGuiReady and the default case leads on to the menu.
void CGameManager::OnLoadingFinished()
{
    switch (m_state) {
    case StateCreated:
    case StateBeginLoad:
    case StateQueueLists:
    case StateLoading:
    case StateQuit:
        return;
    case StateLoaded:
        InitGui();
        break;
    default:
        break;
    }
    m_menus.HideAll();
    m_game->ResetGlobalRooms();
    EnterMainMenu();
}

void CGameManager::PlayMenuTheme()
{
    if (aMusicManager* music = Music(m_resManager))
        music->Play(MenuTheme, "", true, true);
}

// Restarts the menu theme, shows the menu, sets the cursor and then picks the state. The profiles
// dialog comes before the fast start, and the plain menu is what remains.
void CGameManager::EnterMainMenu()
{
    if (aMusicManager* music = Music(m_resManager))
        music->Stop(true);
    PlayMenuTheme();
    m_menus.mainMenu.Show();

    if (m_resManager) {
        aCursorRecord cursor;
        const std::string name = m_resManager->GetCursorName("default", "default");
        if (m_resManager->GetCursor(name, "Cursors", cursor)) {
            if (aGraphServer* graph = aGraphServer::get())
                graph->setCursor(cursor.handle, true);
        }
    }

    CGameIni* settings = CGameIni::getSingleton();
    if (m_profiles && m_profiles->ShowDialog(true)) {
        // ApplyProfileToMenu makes the menu active again once the dialog is closed.
        m_menus.mainMenu.SetMenuActive(false);
        SetState(StateProfiles);
    } else if (m_firstMenu && settings && settings->FastStart) {
        m_menus.mainMenu.Hide();
        m_game->ContinuePlay();
        SetState(StatePlay);
    } else {
        SetState(StateMenu);
    }
    m_firstMenu = false;
}

// Works in two passes. The first, without the pictures, hides the menu and starts loading them;
// when that is done, Update sets m_creditsImagesLoaded, makes the player and calls this again,
// which then starts the credits. While the pictures stay loaded, a later call goes straight to
// playing.
void CGameManager::StartCredits()
{
    // Without a player the pictures would be loaded again and again.
    if (m_creditsImagesLoaded && !m_credits) {
        a_log("CGameManager::StartCredits(). No credits player");
        m_menus.mainMenu.Show();
        SetState(StateMenu);
        return;
    }
    if (m_creditsImagesLoaded && m_credits) {
        if (aMusicManager* music = Music(m_resManager)) {
            music->Pause(true);
            music->Play(CreditsTheme, "", true, true);
        }
        m_menus.mainMenu.ShowButtons(false);
        m_credits->Restart();
        // Forgets a press seen during an earlier run of the credits.
        m_creditsPressed = false;
        SetState(StateCredits);
        return;
    }
    m_menus.mainMenu.Hide();
    m_loader.Begin(ScreenStartup, false, false, true);
    if (m_resManager) {
        // Leaves the credits pictures as the only list to load.
        m_resManager->ClearAllTasks();
        m_resManager->GetImageManager()->AddListToTask(CreditsImages, "", "");
    }
    StartLoad();
    SetState(StateCreditsLoading);
}

// The voice volume is set on the loading screen before the loader starts. Shared by the start-up
// load and the credits load, each of which calls m_loader.Begin and queues its lists first.
void CGameManager::StartLoad()
{
    m_loader.GetScreen().SetVoiceVolume(CurrentProfile().voiceVolume);
    m_loader.Start(false, false);
}

// Brings the menu in line with the profile just chosen: its name, its options and the extras it
// has unlocked.
void CGameManager::ApplyProfileToMenu()
{
    m_menus.mainMenu.SetMenuActive(true);
    m_menus.mainMenu.SetUserName(CurrentProfile().name);
    m_menus.options.ApplySettings();
    EnableCompletedExtras(CurrentProfile().gameCompleted);
}

// Runs one state per call; a state set here does its own work from the next call on. The caller
// gets the state after the step, so StateQuit is returned in the very step that sets it.
int CGameManager::Update(float dt)
{
    ReportOpenerFailures();
    switch (m_state) {
    case StateSplash:
        if (m_splash)
            m_splash->Update(dt);
        // The splash ends when no item is current; without a splash object the state passes
        // straight on.
        if (!m_splash || m_splash->GetCurrentItem() == -1) {
            m_splash.reset();
            m_loader.Begin(ScreenStartup, false, true, false);
            SetState(StateQueueLists);
        }
        break;
    case StateBeginLoad:
        m_loader.Begin(ScreenStartup, false, true, true);
        SetState(StateQueueLists);
        break;
    case StateQueueLists:
        // AddResourceLists checks for StateQueueLists, so it has to run before the state changes,
        // and the lists must be queued before the loader starts.
        AddResourceLists();
        StartLoad();
        SetState(StateLoading);
        break;
    case StateLoading: {
        if (m_loader.Update(dt) == LoaderFinished)
            SetState(StateLoaded);
        aMusicManager* music = Music(m_resManager);
        // The theme may start while the rest is still loading. Its volume is set before it plays,
        // and the flag keeps later steps from starting it again.
        if (music && m_menuMusicPending && music->HasTrack(MenuTheme, "")) {
            music->SetTrackVolume(MenuTheme, CurrentProfile().musicVolume, "");
            music->Play(MenuTheme, "", true, true);
            m_menuMusicPending = false;
        }
        break;
    }
    case StateLoaded:
        m_loader.Finish();
        InitGui();
        OnLoadingFinished();
        break;
    case StateMenu:
        // The dialogs go first, so a click's result code is acted on in the same step.
        m_menus.Update(dt);
        UpdateMainMenu();
        break;
    case StateProfiles:
        m_menus.Update(dt);
        if (m_profiles && m_profiles->GetDialogMode() == ProfilesManager::ModeClosed) {
            ApplyProfileToMenu();
            SetState(StateMenu);
        }
        break;
    case StateOptions: {
        // The menu's code only switches the state; the dialog itself is opened here, on the first
        // step.
        if (!m_menus.options.IsVisible())
            m_menus.options.Show();
        m_menus.Update(dt);
        const int result = m_menus.options.GetState();
        if (result == 3 || result == 4) {
            m_menus.options.Hide();
            SetState(StateMenu);
        }
        break;
    }
    case StateCredits: {
        // Only the main menu's own step runs; the GUI server is not updated during the credits.
        m_menus.mainMenu.Update(dt);
        if (m_credits)
            m_credits->Update(dt);
        // Only a click of their own ends them: the release of a press made before they
        // started (the click that ended the game) must not skip them unseen.
        aInputServer* input = aInputServer::Get();
        const auto button = input ? input->GetMouseButtonState(aInputServer::Left) : aInputServer::Up;
        if (button == aInputServer::Pressed)
            m_creditsPressed = true;
        // The button states Released, Up, Pressed, Released end the credits at the last one: the
        // first Released finds m_creditsPressed still false.
        const bool released = m_creditsPressed && button == aInputServer::Released;
        if (!m_credits || m_credits->IsFinished() || released) {
            m_menus.mainMenu.ShowButtons(true);
            m_menus.mainMenu.Show();
            if (aMusicManager* music = Music(m_resManager))
                music->Stop(true);
            PlayMenuTheme();
            SetState(StateMenu);
        }
        break;
    }
    case StatePlay:
        UpdateGame(dt);
        break;
    case StateCreditsLoading:
        if (m_loader.Update(dt) == LoaderFinished) {
            // The flag and the player must be set before StartCredits, or it would start loading
            // again or report that there is no player.
            m_creditsImagesLoaded = true;
            m_menus.mainMenu.Show();
            m_loader.Finish();
            if (m_makeCredits)
                m_credits = m_makeCredits(CreditsScript, m_resManager ? m_resManager->GetImageManager() : nullptr);
            StartCredits();
        }
        break;
    case StateFindAllQuestion: {
        m_menus.Update(dt);
        // Both questions use the same dialog, and the state tells which one was asked. Code 3 goes
        // ahead, 4 returns to the menu, and on other codes the question stays open.
        const int result = m_menus.findAll.GetState();
        if (result == 3) {
            m_menus.findAll.Hide();
            m_menus.mainMenu.Hide();
            // The mode flags are set before the game continues, and UpdateGame reads them when it
            // ends.
            CurrentProfile().findAllMode = true;
            CurrentProfile().epilogueMode = false;
            m_game->ContinuePlayFindAll(true);
            SetState(StatePlay);
        } else if (result == 4) {
            m_menus.findAll.Hide();
            SetState(StateMenu);
        }
        break;
    }
    case StateNewGameQuestion: {
        m_menus.Update(dt);
        const int result = m_menus.findAll.GetState();
        if (result == 3) {
            m_menus.findAll.Hide();
            StartStoryline();
        } else if (result == 4) {
            m_menus.findAll.Hide();
            SetState(StateMenu);
        }
        break;
    }
    default: // 0, 6 and 13: nothing
        break;
    }
    return m_state;
}

// Turns the main menu's result code into an action. The paths that start a game set both mode
// flags, so a flag from an earlier game cannot linger: storyline false and false, find-all true
// and false, epilogue false and true.
void CGameManager::UpdateMainMenu()
{
    CDialogMainMenu& menu = m_menus.mainMenu;
    Profile& profile = CurrentProfile();
    switch (menu.GetState()) {
    case 4: // play
        profile.findAllMode = false;
        profile.epilogueMode = false;
        // A finished storyline is not started over without asking.
        if (m_game->IsStorylineFinished()) {
            // Replaces the play code, so that answering no does not bring the question up again.
            menu.SetState(2);
            m_menus.findAll.SetQuestion("new_game_question");
            m_menus.findAll.Show();
            SetState(StateNewGameQuestion);
            break;
        }
        StartStoryline();
        break;
    case 5:
        SetState(StateOptions);
        break;
    case 7:
        StartCredits();
        break;
    case 8:
        OpenMoreGames();
        // The state stays StateMenu here, so a code left at 8 could open the link again in the
        // next step.
        menu.SetState(2);
        break;
    case 9:
        m_game->CloseInvestigation();
        SetState(StateQuit);
        break;
    case 10:
        if (m_profiles)
            m_profiles->ShowDialog(false);
        SetState(StateProfiles);
        break;
    case 11:
        menu.Hide();
        profile.findAllMode = false;
        profile.epilogueMode = true;
        m_game->ContinuePlay();
        SetState(StatePlay);
        break;
    case 12:
        m_menus.soundtracks.Show();
        break;
    case 13:
        m_menus.dossiers.Show();
        break;
    case 14:
        // A finished find-all game is asked about first; otherwise the game continues at once.
        if (profile.findAllCompleted) {
            m_menus.findAll.SetQuestion("find_all_question");
            m_menus.findAll.Show();
            SetState(StateFindAllQuestion);
        } else {
            menu.Hide();
            profile.findAllMode = true;
            profile.epilogueMode = false;
            m_game->ContinuePlayFindAll(false);
            SetState(StatePlay);
        }
        break;
    case 15:
        m_menus.wallpapers.Show();
        break;
    default:
        break;
    }
}

// Frees the credits pictures before playing. The flag and the player are reset together: with the
// flag still set and no player, StartCredits would only log and return to the menu.
void CGameManager::StartStoryline()
{
    m_menus.mainMenu.Hide();
    if (m_creditsImagesLoaded) {
        m_creditsImagesLoaded = false;
        if (m_resManager)
            m_resManager->GetImageManager()->UnloadList(CreditsImages, "");
        m_credits.reset();
    }
    m_game->ContinuePlay();
    SetState(StatePlay);
}

// Other results of FrameMove leave the game running. At the end of a game the mode decides:
// find-all is marked as completed and returns to the menu, the epilogue just returns, and the
// storyline unlocks the extras and starts the credits.
void CGameManager::UpdateGame(float dt)
{
    const int result = m_game->FrameMove(dt);
    Profile& profile = CurrentProfile();
    if (result == CSpyMainInterface::StateBackToMenu) {
        EnterMainMenu();
    } else if (result == CSpyMainInterface::StateStorylineFinished) {
        if (profile.findAllMode) {
            profile.findAllCompleted = true;
            EnterMainMenu();
        } else if (profile.epilogueMode) {
            EnterMainMenu();
        } else {
            profile.gameCompleted = true;
            EnableCompletedExtras(true);
            StartCredits();
        }
    }
}

// States without a case, such as StateGuiReady and StateQuit, draw nothing.
void CGameManager::Render()
{
    switch (m_state) {
    case StateSplash:
        if (m_splash)
            m_splash->Draw();
        break;
    case StateQueueLists:
    case StateLoading:
    case StateLoaded:
    case StateCreditsLoading:
        m_loader.Draw();
        break;
    case StateMenu:
    case StateProfiles:
    case StateOptions:
    case StateFindAllQuestion:
    case StateNewGameQuestion:
        m_menus.Render();
        break;
    case StateCredits:
        m_menus.Render();
        // Drawn over the menu and under the credits, so the three calls must keep this order.
        if (m_resManager)
            m_resManager->DrawRect(aVec2(0.f, 0.f), 1024, 768, aColor(0x80000000));
        if (m_credits)
            m_credits->Render();
        break;
    case StatePlay:
        m_game->Render();
        break;
    default:
        break;
    }
}

// Closing the window also stops the loader; the message still reaches the game, as each one does.
void CGameManager::WindowProc(plat::events::Msg message, uint64_t wParam, int64_t lParam)
{
    if (message == plat::events::Msg::Close)
        m_loader.Stop();
    m_game->WindowProc(message, wParam, lParam);
}

void CGameManager::OnMinimize() {}

void CGameManager::OnRestore() { m_menus.options.RefreshFullscreenEnabled(); }

// Stop comes first, so that Join does not wait for a load nobody has told to end.
void CGameManager::StopLoading()
{
    m_loader.Stop();
    m_loader.Join();
}
