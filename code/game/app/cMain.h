#pragma once
#include "game/shell/CGameIni.h"
#include "game/shell/ProfilesManager.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/util/aTimer.h"

#include <cstdint>
#include <memory>
#include <string>

class aCmdLine;
class aFileServer;
class aGraphServer;
class aImage;
class CGameManager;
class CInputScript;
class CResManager;
namespace GUI {
class Server;
}

// The game's application: reads the settings, assigns the data roots, loads
// the profiles, builds the graphics and input servers, the resource hub, the
// GUI server and the frame state machine, steps and draws that machine each
// frame, draws the pause picture while paused and releases everything in order
// at shut-down.
class cMain : public aApplication {
public:
    cMain();
    ~cMain() override;

    // The running application as cMain, or null.
    static cMain* Get();

    // 0 on success, else an error code (the base's, a thrown device code, or 1
    // for a missing language folder or text file).
    int Init(const std::string& name, const std::string& commandLine, const std::string& company) override;
    int Shutdown() override;
    int64_t WindowProc(plat::events::Msg message, uint64_t wParam, int64_t lParam) override;
    bool CanToggleFullscreen() override;
    // 0, or ResultAbort when the frame state machine reached its quit state.
    int Update() override;
    // 0, or 1 when the scene cannot begin.
    int Render() override;
    void OnMinimize() override;
    void OnRestore() override;
    void OnFullscreenToggled() override;

    CGameIni& GetSettings() { return m_settings; }
    ProfilesManager& GetProfiles() { return m_profiles; }
    aGraphServer* GetGraphics() const { return m_graphServer.get(); }
    CResManager* GetResManager() const { return m_resManager.get(); }
    GUI::Server* GetGuiServer() const { return m_guiServer.get(); }
    CGameManager* GetGameManager() const { return m_gameManager.get(); }
    const aImage* GetPauseImage() const { return m_pauseImage.get(); }
    int16_t GetPauseX() const { return m_pauseX; }
    int16_t GetPauseY() const { return m_pauseY; }

    // Frame time clamp of the frame state machine, in seconds.
    static constexpr float MaxFrameTime = 0.04f;
    // The length of a frame of a scripted run (VORN_INPUT_SCRIPT), in nanoseconds: the clamp's.
    static constexpr int64_t ScriptFrameNs = 40'000'000;
    // The random seed of a scripted run.
    static constexpr unsigned ScriptRandomSeed = 1;

private:
    void AssignRoots();
    bool LoadTexts();
    void LoadPauseImage();
    void ReleaseAll();

    std::unique_ptr<aCmdLine> m_cmdLine;
    CGameIni m_settings;
    std::unique_ptr<aGraphServer> m_graphServer;
    aFileServer* m_fileServer = nullptr;
    std::unique_ptr<GUI::Server> m_guiServer;
    std::unique_ptr<aImage> m_pauseImage;
    int16_t m_pauseX = 0;
    int16_t m_pauseY = 0;
    aTimer m_frameTimer;
    std::unique_ptr<CResManager> m_resManager;
    std::unique_ptr<CGameManager> m_gameManager;
    ProfilesManager m_profiles;
    bool m_baseReady = true;
    std::unique_ptr<CInputScript> m_inputScript;
    int64_t m_lastScriptFrame = 0; // real counter at the last scripted frame
    // Game time steps one fixed frame on.
    void NextScriptFrame();
};

// The application name given to initialisation.
extern std::string g_applicationName;
