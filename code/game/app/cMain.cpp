#include "game/app/cMain.h"

#include "game/app/CInputScript.h"
#include "platform/core/Clock.h"
#include "game/SpyGame/Main/CSpyMain.h"
#include "game/credits/UCServer.h"
#include "game/manager/CGameManager.h"
#include "game/shell/GameRoots.h"
#include "game/shell/Profile.h"
#include "platform/audio/System.h"
#include "platform/core/AtomicFile.h"
#include "platform/window/Window.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aInputMapping.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/kernel/aCmdLine.h"
#include "umbr/util/aRandom.h"
#include "umbr/util/aVec2.h"
#include "umbr/video/aVideoDeviceTexture.h"
#include "umbr/video/aVideoFrame.h"

#include <cstdlib>

std::string g_applicationName;

namespace {
constexpr uint32_t Format16 = 26; // A4R4G4B4
constexpr uint32_t Format32 = 21; // A8R8G8B8
constexpr int IconId = 101;
constexpr const char* MainTexts = "language:Text/Main.txt";
constexpr const char* ComicsTexts = "language:Text/Comics.txt";
constexpr const char* PauseImage = "language:Images/Pause/PauseMessage.";
} // namespace

cMain::cMain() { m_frameTimer.Reset(); }

cMain::~cMain() { ReleaseAll(); }

// Everything Init made, in the shut-down order.
void cMain::ReleaseAll()
{
    m_inputScript.reset();
    m_pauseImage.reset();
    m_gameManager.reset();
    m_guiServer.reset();
    m_resManager.reset();
    if (GetInputServer()) {
        aInputMapping::Remove();
        DeleteInputServer();
    }
    if (m_graphServer)
        aVideoFrame::SetTextureFactory(nullptr);
    m_graphServer.reset();
    m_cmdLine.reset();
}

cMain* cMain::Get() { return dynamic_cast<cMain*>(aApplication::Get()); }

int cMain::Init(const std::string& name, const std::string& commandLine, const std::string& company)
{
    // A scripted run is silent and lets sound time pass on the game's clock, so
    // a film that keeps step with its sound plays the same on any machine.
    if (std::getenv(CInputScript::Variable))
        plat::snd::SetDefaultOutput(plat::snd::OutputType::NoSound);
    const int base = aApplication::Init(name, commandLine, company);
    m_baseReady = base == 0;
    if (base != 0)
        return base;

    a_log("Build: %u, %s %s %s, %s", 4426u, "retail", "compilation of", "Sep 24 2010", "14:12:47");
    m_fileServer = GetFileServer();
    m_settings.Load("home:Game.ini");
    AssignRoots();
    // Video seek indexes are written beside the videos.
    plat::fs::RemoveLeftoverTemporaries(m_fileServer->manglePath("video:"));

    m_cmdLine = std::make_unique<aCmdLine>();
    g_applicationName = name;
    Profile::SetApplication(name, company);
    m_profiles.Load();

    Profile& profile = m_profiles.GetCurrent();
    const aRect work = GetDesktopWorkArea();
    if (!profile.fullScreen && (work.width <= m_settings.ScrWidth || work.height <= m_settings.ScrHeight))
        profile.fullScreen = true;

    // A device error is thrown as its code and ends the start with it.
    try {
        m_graphServer = std::make_unique<aGraphServer>(m_settings.ScrWidth, m_settings.ScrHeight, profile.fullScreen,
                                                       profile.wideScreen, m_settings.HiColor, std::string(), IconId,
                                                       profile.vsync, true);
        m_graphServer->setShowFps(m_settings.ShowFPS);
        m_graphServer->setFpsPosition(10, 10);
        // Video frames become textures of this device.
        aVideoFrame::SetTextureFactory([](uint32_t width, uint32_t height) -> std::unique_ptr<aVideoTexture> {
            aGraphServer* graph = aGraphServer::get();
            if (!graph || !graph->getDevice())
                return nullptr;
            return std::make_unique<aVideoDeviceTexture>(*graph->getDevice(), width, height);
        });

        SetInputServer(std::make_unique<aInputServer>());
        aInputMapping::Install();
        m_resManager = std::make_unique<CResManager>();
    } catch (uint32_t code) {
        ReleaseAll();
        return int(code);
    }

    // A failed start releases what it made at once: nothing is left for the
    // end of the process, when the engine's own tables may be gone already.
    if (!LoadTexts()) {
        ReleaseAll();
        return 1;
    }

    m_guiServer = std::make_unique<GUI::Server>(m_resManager->GetImageManager(), m_resManager->GetSoundManager());
    CGameManager::Pieces pieces;
    pieces.game = std::make_unique<CSpyMain>();
    pieces.makeCredits = [](const std::string& script, aImageManager* images) {
        return std::make_shared<UCServer>(script, images);
    };
    m_gameManager = std::make_unique<CGameManager>(std::move(pieces));
    m_gameManager->StartSplash(m_profiles);
    LoadPauseImage();

    // Scripted input for unattended runs (tests, screenshots); nothing without the variable.
    m_inputScript = CInputScript::FromEnvironment();
    // A scripted run keeps game time by whole frames of a fixed length, so that
    // a slow or busy machine only takes longer and plays the same.
    // Its random numbers are the same in every run too (which find a hint
    // shows, say).
    if (m_inputScript) {
        plat::clock::Pin(plat::clock::Counter());
        a_fixSeed(ScriptRandomSeed);
    }
    return 0;
}

void cMain::AssignRoots() { AssignGameRoots(*m_fileServer, "home:GameData/", m_settings.Language); }

bool cMain::LoadTexts()
{
    aLocaleServer* locale = m_resManager->GetLocaleServer();
    if (!file_exists(MainTexts)) {
        a_log("Error: language \"%s\" not found.", m_settings.Language.c_str());
        return false;
    }
    locale->LoadFile(MainTexts, "");
    if (const std::u16string* title = locale->FindString("app_name", "")) {
        if (plat::Window* window = GetWindow())
            window->SetTitle(a_toNarrow(*title, A_CP_UTF8));
    }
    if (!file_exists(ComicsTexts)) {
        a_log("Error: file \"%s\" not found.", ComicsTexts);
        return false;
    }
    locale->LoadFile(ComicsTexts, "");
    return true;
}

void cMain::LoadPauseImage()
{
    m_pauseImage.reset();
    for (const char* extension : {"png", "jng"}) {
        const std::string path = std::string(PauseImage) + extension;
        if (file_exists(path)) {
            m_pauseImage = std::make_unique<aImage>(path, Format16, Format32);
            break;
        }
    }
    if (m_pauseImage) {
        m_pauseX = int16_t(m_settings.ScrWidth / 2 - m_pauseImage->getWidth() / 2);
        m_pauseY = int16_t(m_settings.ScrHeight / 2 - m_pauseImage->getHeight() / 2);
    }
}

void cMain::NextScriptFrame()
{
    // No faster than a frame length of real time, so that sounds, which play in
    // real time, last as many frames as in a player's game.
    const int64_t since = plat::clock::RealCounter() - m_lastScriptFrame;
    if (m_lastScriptFrame != 0 && since >= 0 && since < ScriptFrameNs)
        plat::clock::SleepMs(uint32_t((ScriptFrameNs - since) / 1'000'000));
    m_lastScriptFrame = plat::clock::RealCounter();
    plat::clock::Advance(ScriptFrameNs);
}

int cMain::Update()
{
    if (m_inputScript && plat::clock::IsPinned())
        NextScriptFrame();
    float dt = m_frameTimer.GetTime();
    m_frameTimer.Reset();
    SetLastFrameTime(dt);
    if (dt > MaxFrameTime)
        dt = MaxFrameTime;
    if (!m_gameManager)
        return 0;
    if (m_inputScript)
        m_inputScript->Step(*this);
    return m_gameManager->Update(dt) == CGameManager::StateQuit ? ResultAbort : 0;
}

int cMain::Render()
{
    if (!m_graphServer || !m_graphServer->beginScene())
        return 1;
    if (m_gameManager)
        m_gameManager->Render();
    if (IsPaused() && m_pauseImage) {
        m_resManager->DrawRect(aVec2(0.f, 0.f), uint32_t(m_settings.ScrWidth), uint32_t(m_settings.ScrHeight),
                               aColor(0x80000000));
        m_pauseImage->drawAt(m_pauseX, m_pauseY, 0xFFFFFFFF);
    }
    m_graphServer->endScene();
    return 0;
}

int64_t cMain::WindowProc(plat::events::Msg message, uint64_t wParam, int64_t lParam)
{
    if (m_gameManager)
        m_gameManager->WindowProc(message, wParam, lParam);
    return aApplication::WindowProc(message, wParam, lParam);
}

void cMain::OnMinimize()
{
    aApplication::OnMinimize();
    if (m_gameManager)
        m_gameManager->OnMinimize();
}

void cMain::OnRestore()
{
    aApplication::OnRestore();
    if (m_gameManager)
        m_gameManager->OnRestore();
}

bool cMain::CanToggleFullscreen()
{
    if (!m_graphServer || !m_graphServer->IsFullscreen())
        return true;
    const aRect work = GetDesktopWorkArea();
    return work.width >= m_settings.ScrWidth && work.height >= m_settings.ScrHeight;
}

void cMain::OnFullscreenToggled()
{
    if (m_graphServer)
        m_profiles.GetCurrent().fullScreen = m_graphServer->IsFullscreen();
}

int cMain::Shutdown()
{
    if (m_baseReady)
        m_profiles.Save();
    // A load still running on the loading thread ends before the hub goes.
    if (m_gameManager)
        m_gameManager->StopLoading();
    ReleaseAll();
    const int result = aApplication::Shutdown();
    return result < 0 ? result : 0;
}
