#pragma once
#include "game/dialogs/CMenuDialogs.h"
#include "game/manager/CSpyMainInterface.h"
#include "game/manager/UCServerInterface.h"
#include "platform/window/Events.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/resources/CResLoader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

class CResManager;
class ProfilesManager;
class SplashManager;
class aImageManager;
namespace GUI {
class Server;
}

// The top of the game, stepped once per frame: the splash screens, the
// start-up loading under the loading screen, the GUI start, the main menu
// and its dialogs, the profiles dialog, the credits and the game in progress.
// The state number is also the quit signal: StateQuit ends the program.
class CGameManager {
public:
    enum State {
        StateCreated = 0,
        StateSplash = 1,
        StateBeginLoad = 2,
        StateQueueLists = 3,
        StateLoading = 4,
        StateLoaded = 5,
        StateGuiReady = 6,
        StateMenu = 7,
        StateProfiles = 8,
        StateOptions = 9,
        StateCredits = 11,
        StatePlay = 12,
        StateQuit = 13,
        StateCreditsLoading = 14,
        StateFindAllQuestion = 15,
        StateNewGameQuestion = 16,
    };

    using CreditsFactory =
        std::function<std::shared_ptr<UCServerInterface>(const std::string& script, aImageManager* images)>;
    // The pieces built elsewhere: the game in progress (required); without a
    // credits player the credits lead back to the menu.
    struct Pieces {
        std::unique_ptr<CSpyMainInterface> game;
        CreditsFactory makeCredits;
    };

    static constexpr const char* MenuTheme = "vorn_main_theme";
    static constexpr const char* CreditsTheme = "vorn_thoughts_about_the_past";

    // An image list queued at start-up and the group its pictures go to.
    struct ImageList {
        const char* list;
        const char* group;
        // Only in a game that has such pictures (localised, collector's
        // edition): left out quietly where absent.
        bool optional = false;
    };
    // The start-up image lists, in queue order.
    static std::span<const ImageList> StartupImageLists();

    // Needs the GUI server and the resource hub.
    explicit CGameManager(Pieces pieces);
    ~CGameManager();
    CGameManager(const CGameManager&) = delete;
    CGameManager& operator=(const CGameManager&) = delete;

    // Once, in state 0: splash screens (state 1) or straight to loading (state 2).
    int StartSplash(ProfilesManager& profiles);
    // One frame; the state after it.
    int Update(float dt);
    void Render();
    void WindowProc(plat::events::Msg message, uint64_t wParam, int64_t lParam);
    void OnMinimize();
    void OnRestore();
    // Asks the loader to stop and waits until the loading thread has ended.
    void StopLoading();

    int GetState() const { return m_state; }
    CMenuDialogs& GetMenus() { return m_menus; }
    CResLoader& GetLoader() { return m_loader; }
    CSpyMainInterface* GetGame() const { return m_game.get(); }
    SplashManager* GetSplash() const { return m_splash.get(); }
    const aOptionsFile& GetMoreGames() const { return m_moreGames; }
    // Whether the loaded more-games file keeps its button: a link that is not
    // a web address is logged and the file cleared.
    static bool KeepMoreGames(aOptionsFile& moreGames);
    bool AreCreditsImagesLoaded() const { return m_creditsImagesLoaded; }

    // Internal steps.
    void AddResourceLists();
    void InitGui();
    void EnterMainMenu();
    void StartCredits();
    void OnLoadingFinished();

private:
    void SetState(int state);
    // Starts the loader's queued load with the player's voice volume on the loading screen.
    void StartLoad();
    void UpdateMainMenu();
    // Play in the storyline: the main menu hidden, the credits' pictures
    // dropped, the saved game continued or a new one started.
    void StartStoryline();
    void UpdateGame(float dt);
    void ApplyProfileToMenu();
    void EnableCompletedExtras(bool enabled);
    void SetupMoreGames();
    void OpenMoreGames();
    void ReportOpenerFailures();
    void PlayMenuTheme();

    int m_state = StateCreated;
    std::shared_ptr<SplashManager> m_splash;
    std::shared_ptr<UCServerInterface> m_credits;
    CResManager* m_resManager = nullptr;
    GUI::Server* m_guiServer = nullptr;
    CMenuDialogs m_menus;
    CResLoader m_loader;
    std::unique_ptr<CSpyMainInterface> m_game;
    bool m_firstMenu = true;
    bool m_menuMusicPending = false;
    bool m_creditsImagesLoaded = false;
    bool m_creditsPressed = false; // a press came while the credits ran
    ProfilesManager* m_profiles = nullptr;
    aOptionsFile m_moreGames;
    CreditsFactory m_makeCredits;
};
