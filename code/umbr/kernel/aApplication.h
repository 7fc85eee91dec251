#pragma once
#include "platform/window/Events.h"
#include "platform/core/InstanceGuard.h"
#include "umbr/kernel/aGraphServerInterface.h"
#include "umbr/kernel/aInputServerInterface.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aTimer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class aFileServer;
namespace plat {
class Thread;
class Window;
} // namespace plat

// The engine's application: one per process. It guards against a second
// instance, installs the crash handler, makes the per-user folders, opens the
// log, runs the message loop with its frame timing and handles the window
// messages. The game derives from it, builds the graphics and input servers in
// its Init and overrides Update and Render.
class aApplication {
public:
    // Error codes and what ShowError says for them.
    static constexpr uint32_t ErrorFileNotFound = 0x80070002;
    static constexpr uint32_t ErrorMediaLoad = 0x8A76000B;
    static constexpr uint32_t ErrorDriverInternal = 0x88760827;
    static constexpr uint32_t ErrorNoDirect3D = 0x8A760001;
    static constexpr uint32_t ErrorNoDevice = 0x8A760003;
    static constexpr uint32_t ErrorReinstall = 0x8A760002;
    static constexpr uint32_t ErrorUnknown = 0x80004005;
    // The game's Update returns this when it wants to quit.
    static constexpr int32_t ResultAbort = int32_t(0x80004004u);

    // Key numbers the loop reads.
    static constexpr int KeyEnter = 28;
    static constexpr int KeyLeftAlt = 56;
    static constexpr int KeyRightAlt = 184;
    static constexpr int KeyPrintScreen = 183;

    aApplication();
    virtual ~aApplication();
    aApplication(const aApplication&) = delete;
    aApplication& operator=(const aApplication&) = delete;

    // The one application, or null.
    static aApplication* Get();
    // The desktop area without panels, read by Init.
    static aRect GetDesktopWorkArea();

    // 0: go on; 1: another instance runs (it was asked to show its window).
    virtual int Init(const std::string& name, const std::string& commandLine, const std::string& company);
    virtual int Shutdown();
    // The message loop; returns the exit code.
    virtual int Run();
    virtual void SetPause(bool paused);
    virtual int64_t WindowProc(plat::events::Msg message, uint64_t wParam, int64_t lParam);
    virtual bool SetPriority(int priorityClass, int threadPriority);
    virtual void MessageBox(const std::string& text, bool isError);
    virtual void ShowError(uint32_t code);
    virtual void DeleteInputServer();
    virtual void StartLoadingThread(std::function<uint32_t()> routine);
    virtual bool IsLoadingThreadFinished();
    virtual bool CanToggleFullscreen() { return true; }
    virtual bool CanTakeScreenshot() { return true; }
    virtual void OnDeviceLost() {}
    virtual void OnDeviceReset() {}
    // One frame: 0 continues, negative closes the window, positive skips Render.
    virtual int Update() { return 0; }
    virtual int Render() { return 0; }
    virtual void OnMinimize();
    virtual void OnRestore();
    virtual void OnFullscreenToggled() {}

    // The text ShowError shows for a code.
    static const char* ErrorText(uint32_t code);

    // The graphics server registers itself (null when it goes) and the window it made.
    void SetGraphServer(aGraphServerInterface* server) { m_graphServer = server; }
    aGraphServerInterface* GetGraphServer() const { return m_graphServer; }
    void SetWindow(plat::Window* window) { m_window = window; }
    plat::Window* GetWindow() const { return m_window; }
    // The application owns the input server from here on.
    void SetInputServer(std::unique_ptr<aInputServerInterface> server);
    aInputServerInterface* GetInputServer() const { return m_inputServer.get(); }

    // Services above the kernel that the loop and SetPause drive; each registers
    // its part when it is built and clears it when it goes.
    struct Hooks {
        std::function<void()> soundUpdate;               // the sound engine's per-frame update
        std::function<void(bool)> soundSetGlobalPause;   // the sound engine's global pause
        std::function<void(bool)> flashPauseAll;         // pause or resume every Flash player
    };
    Hooks& GetHooks() { return m_hooks; }

    aFileServer* GetFileServer() const { return m_fileServer.get(); }
    const std::string& GetName() const { return m_name; }
    const std::string& GetCommandLine() const { return m_commandLine; }
    const std::string& GetProgramFolder() const { return m_programFolder; }
    const std::string& GetLogFileName() const { return m_logFileName; }
    const std::string& GetUserDataFolder() const { return m_userDataFolder; }
    const std::string& GetSavedGamesFolder() const { return m_savedGamesFolder; }
    const std::string& GetAllUsersDataFolder() const { return m_allUsersDataFolder; }
    const std::string& GetScreenshotsFolder() const { return m_screenshotsFolder; }
    bool IsActive() const { return m_active; }
    bool IsPaused() const { return m_paused; }
    bool IsRunning() const { return m_running; }
    float GetLastFrameTime() const { return m_lastFrameTime; }
    void SetLastFrameTime(float seconds) { m_lastFrameTime = seconds; }
    // The engine's close request (the window procedure sees Close at once).
    void SendClose();

protected:
    aTimer& GetFrameTimer() { return m_frameTimer; }

private:
    void LogSystemInfo();
    void MakeUserFolders();
    void RunFrame(int& frameResult);
    void OnLoopException();
    int64_t OnSetCursor(uint64_t wParam, int64_t lParam);
    bool KeyDown(int key) const;
    bool KeyPressed(int key) const;

    plat::Window* m_window = nullptr;
    plat::InstanceGuard m_instanceGuard;
    std::string m_name = "Unnamed";
    std::string m_commandLine;
    bool m_active = true;
    std::atomic<bool> m_paused{false}; // read by the loading thread
    bool m_running = false;
    bool m_captionPaused = false;
    bool m_destroyed = false; // the window got Destroy: no more frames
    std::unique_ptr<aFileServer> m_fileServer;
    aTimer m_frameTimer{false};
    aGraphServerInterface* m_graphServer = nullptr;
    std::unique_ptr<aInputServerInterface> m_inputServer;
    std::unique_ptr<plat::Thread> m_loadingThread;
    std::string m_programFolder;
    std::string m_logFileName = "umbr.log";
    std::string m_userDataFolder;
    std::string m_savedGamesFolder;
    std::string m_allUsersDataFolder;
    std::string m_screenshotsFolder;
    float m_lastFrameTime = 0.f;
    Hooks m_hooks;
};
