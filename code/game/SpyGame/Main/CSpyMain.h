#pragma once
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Investigation/CInvestigation.h"
#include "game/SpyGame/Investigation/CSavedGame.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/manager/CSpyMainInterface.h"
#include "game/shell/cMouse.h"

#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aStringList.h"

#include <cstdint>
#include <memory>
#include <string>

class aImage;
class CResLoader;
class CResManager;

// The game in progress: chooses the investigation from the list, loads it
// under the loading screen, plays it, and runs the in-game menu with its
// options, how-to-play picture and exit question. Every state change is
// logged, as the frame state machine logs its own.
//
// States: 0 constructed, 1 initialised, 2 loading queued, 3 global rooms
// created, 5 global rooms ready, 6 at the menu, 7 storyline finished,
// 8 investigation chosen, 9 waiting for the load, 10 entering, 12 playing,
// 13 in-game menu, 14 options, 15 how to play, 16 exit question.
class CSpyMain : public CSpyMainInterface, public aSerialize::aSerializeEntity {
public:
    enum State : int {
        StateConstructed = 0,
        StateInitialised = 1,
        StateLoad = 2,
        StateRoomsCreated = 3,
        StateRoomsReady = 5,
        StateMenu = StateBackToMenu,
        StateFinished = StateStorylineFinished,
        StateChosen = 8,
        StateWait = 9,
        StateEnter = 10,
        StatePlay = 12,
        StateInGameMenu = 13,
        StateOptions = 14,
        StateHowToPlay = 15,
        StateExitQuestion = 16,
    };
    enum StartMode : int { StartNew = 0, StartContinue = 1, StartNext = 2 };

    static constexpr const char* InvestigationsFolder = "gamedata:_Investigations/";
    static constexpr const char* GlobalRooms[] = {"GlobalMap", "Journal", "Inventory"};

    CSpyMain();
    ~CSpyMain() override;
    CSpyMain(const CSpyMain&) = delete;
    CSpyMain& operator=(const CSpyMain&) = delete;

    void Init(CDialogOptions* options) override;
    void CreateGlobalRooms() override;
    void InitGlobalRooms() override;
    void ResetGlobalRooms() override;
    void StartPlay();
    void ContinuePlay() override;
    bool IsStorylineFinished() override;
    void ContinuePlayFindAll(bool restart) override;
    void CloseInvestigation() override;
    bool NextInvestigation();
    bool SelectInvestigation(int count);
    int GetInvestigationIndex();
    int FrameMove(float dt) override;
    void Render() override;
    void WindowProc(plat::events::Msg message, uint64_t wParam, int64_t lParam) override;
    // False when the saved game could not be written (logged).
    bool Save();
    void SaveThumbnail();

    int GetState() const { return m_state; }
    int GetStartMode() const { return m_startMode; }
    const std::string& GetChosenInvestigation() const { return m_chosen; }
    bool IsStorylinePage() const { return m_storylinePage; }
    aStringList& GetInvestigations() { return m_investigations; }
    CInvestigation& GetInvestigation() { return m_investigation; }
    CRoomsManager& GetRooms() { return m_rooms; }
    CPersonagesManager& GetPersonages() { return m_personages; }
    CInGameDialogs& GetDialogs() { return m_dialogs; }

protected:
    // The loader's operations, so that a test can watch them.
    virtual void LoaderBegin(int32_t type, bool threaded, bool logo, bool mainPicture);
    virtual void LoaderShowComicsPage(const std::string& name, float holdTime, float fadeInTime);
    virtual void LoaderStart(bool plain, bool keepMainPicture);
    virtual uint32_t LoaderUpdate(float dt);
    virtual void LoaderFinish();

private:
    void SetState(int state);
    void Load();
    // The storyline's music and the case's comics page on the loading screen.
    void ShowStorylinePage();
    void Enter();
    void Play(float dt);
    void InGameMenu(float dt);
    void Options(float dt);
    void HowToPlay();
    void ExitQuestion(float dt);
    void LoadLocation(float dt);
    void DropLoadingImage() { m_loadingImage.reset(); }
    // The saved game of that investigation is continued: state 8.
    void ContinueSaved(const std::string& name);
    // A game is being played and would be lost by closing the window.
    bool IsGameInProgress() const;
    bool KeyPressed(int key) const;

    int m_state = StateConstructed;
    int m_startMode = StartNew;
    CResManager* m_hub = nullptr;
    CResLoader* m_loader = nullptr;
    CDialogOptions* m_options = nullptr;
    aStringList m_investigations;
    CInvestigation m_investigation;
    CSavedGame m_saved{m_investigation};
    CRoomsManager m_rooms;
    CPersonagesManager m_personages;
    CInGameDialogs m_dialogs;
    std::string m_chosen;
    bool m_storylinePage = false;
    // Entering waits while the message that the saved game was unreadable shows.
    bool m_holdForMessage = false;
    std::shared_ptr<aImage> m_loadingImage;
    cMouse m_mouse;
    int m_locationStep = 0;
};
