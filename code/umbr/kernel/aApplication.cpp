/*
 * Takes the program from start-up to exit: Init claims the single-instance guard, prepares the
 * user folders and opens the log, Run alternates between window messages and frames, and Shutdown
 * closes the log and gives the guard back. WindowProc, registered by the constructor, turns
 * messages into changes of the active, paused and destroyed flags, which Run and RunFrame test
 * before they do work. A graphics server must be in place before Run. What a frame or message
 * handler throws ends in OnLoopException, which shows an error and asks for a close.
 */
#include "umbr/kernel/aApplication.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Clock.h"
#include "platform/core/CrashHandler.h"
#include "platform/window/MessageBox.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Thread.h"
#include "platform/window/Window.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/a_log.h"
#include <cstdio>
#include <exception>
#include <vector>

namespace {
aApplication* g_application = nullptr;
// Keeps its default value until the end of Init; a second copy, which leaves Init early, does not
// fill it.
aRect g_workArea;

constexpr const char* Dashes = "-----------------------------------------------------------------";
// Compared with the log's size once, at start-up, so a long run may still grow past it.
constexpr long long LogRestartSize = 50000;

using plat::events::Msg;
} // namespace

aApplication::aApplication()
{
    g_application = this;
    m_fileServer = std::make_unique<aFileServer>();
    m_programFolder = file_getExeDir();
    // The handler captures this, so the destructor has to unregister it. Messages can arrive
    // before the graphics and input servers are set, which is why the handlers test those
    // pointers.
    plat::events::SetWindowProc(
        [this](Msg message, uint64_t wParam, int64_t lParam) { return WindowProc(message, wParam, lParam); });
}

aApplication::~aApplication()
{
    // Comes before the resets below, so the input and file servers still exist while the routine
    // finishes.
    m_loadingThread.reset(); // waits for the routine
    m_inputServer.reset();
    m_fileServer.reset();
    // An application object built later has taken over the pointer and the window procedure;
    // destroying an older one must leave both alone.
    if (g_application == this) {
        g_application = nullptr;
        plat::events::SetWindowProc(nullptr);
    }
}

aApplication* aApplication::Get() { return g_application; }
aRect aApplication::GetDesktopWorkArea() { return g_workArea; }

const char* aApplication::ErrorText(uint32_t code)
{
    switch (code) {
    case ErrorFileNotFound:
    case ErrorMediaLoad:
        return "Could not load required media.";
    case ErrorDriverInternal:
        return "A serious problem occurred with the display driver.\nPlease install latest drivers.";
    case ErrorNoDirect3D:
    case ErrorNoDevice:
        return "Could not initialize Direct3D.\nTo solve this problem you may want to check that the\nlatest version "
               "of DirectX and latest version of drivers\nfor your video card are correctly installed.";
    case ErrorReinstall:
        return "Game error. Please reinstall.";
    default:
        return "Unknown error. Please reinstall or contact user support.";
    }
}

// Returns 1 when another copy holds the guard, before any folder or log is touched, and 0
// otherwise. A log that cannot be opened brings up an error box, but the result is still 0.
int aApplication::Init(const std::string& name, const std::string& commandLine, const std::string& company)
{
    m_name = name;
    m_commandLine = commandLine;

    // A second copy only asks the first to come to the front, and says so: the
    // first may be on another display, where the request shows nothing here.
    if (m_instanceGuard.Acquire(m_name) == plat::InstanceGuard::Result::AlreadyRunning) {
        std::fprintf(stderr, "%s is already running for this user; that copy was asked to come to the front.\n",
                     m_name.c_str());
        return 1;
    }

    plat::crash::Install(&aLogFile::WriteLineSignalSafe);

    // With company "Company" and name "Game" this gives "Company/Game/", so user data goes to
    // "userappdata:Company/Game/"; an empty company gives just "Game/".
    std::string sub = company.empty() ? std::string() : company + "/";
    sub += m_name + "/";
    m_userDataFolder = "userappdata:" + sub;
    m_allUsersDataFolder = "allappdata:" + sub;
    m_savedGamesFolder = "userprof:Saved Games/" + sub;
    m_screenshotsFolder = m_userDataFolder + "ScreenShots/";
    // Needs the four folder names set above, and has to run before the log is opened, because the
    // log lies in the user data folder.
    MakeUserFolders();
    std::string dumpFolder = m_fileServer->manglePath(m_userDataFolder);
    if (!dumpFolder.empty() && dumpFolder.back() != '/')
        dumpFolder += '/';
    // The path is resolved in advance, so the crash code receives a finished folder name with its
    // closing slash.
    plat::crash::SetDumpFolder(dumpFolder);

    std::string logPath = m_fileServer->manglePath(m_userDataFolder + m_logFileName);
    if (logPath.empty() || !aLogFile::Open(logPath, false)) {
        ShowError(ErrorReinstall);
    } else {
        // The size is that of the log just opened. The test is strict: 50000 keeps the file as it
        // is, 50001 opens it again with the flag set.
        if (aLogFile::Size() > LogRestartSize)
            aLogFile::Open(logPath, true);
        plat::clock::LocalDateTime now = plat::clock::LocalTime();
        m_frameTimer.Reset();
        aLogFile::WriteRaw("\n\n\n\n\n");
        a_log("umbr Engine %s started", "v1.7");
        a_logString(Dashes);
        a_log("Application: %s", m_name.c_str());
        a_log("Launched on: %.2u.%.2u.%.4u, %.2u:%.2u:%.2u", unsigned(now.day), unsigned(now.month),
              unsigned(now.year), unsigned(now.hour), unsigned(now.minute), unsigned(now.second));
        a_logString("");
        LogSystemInfo();
    }

    plat::WorkArea area = plat::DesktopWorkArea();
    g_workArea = aRect(area.x, area.y, area.width, area.height);
    return 0;
}

// The user data, all-users data and saved-games folders, in that order; then
// what interrupted writes left in them and among the screenshots.
void aApplication::MakeUserFolders()
{
    // Only missing folders are made. The screenshots folder is not among them; it is only cleaned
    // up below.
    for (const std::string* folder : {&m_userDataFolder, &m_allUsersDataFolder, &m_savedGamesFolder}) {
        if (!m_fileServer->dirExists(*folder, false))
            m_fileServer->makeDir(*folder);
    }
    for (const std::string* folder :
         {&m_userDataFolder, &m_allUsersDataFolder, &m_savedGamesFolder, &m_screenshotsFolder})
        plat::fs::RemoveLeftoverTemporaries(m_fileServer->manglePath(*folder));
}

void aApplication::LogSystemInfo()
{
    std::vector<std::string> folders{m_programFolder, m_fileServer->manglePath(m_userDataFolder)};
    plat::SystemInfo info = plat::QuerySystemInfo(folders);

    a_logString("----------------- System configuration --------------------------");
    a_log("    Operating System: %s", info.osName.c_str());
    a_log("       Computer Name: %s", info.computerName.c_str());
    a_log("           User Name: %s", info.userName.c_str());
    a_logString("");
    a_log("         Memory Load: %d%%", info.memoryLoad);
    // The casts match %llu, since a variable argument list does not convert the values to the
    // width the format expects.
    a_log("Free Physical Memory: %llu of %llu KB", (unsigned long long)info.physAvailKb,
          (unsigned long long)info.physTotalKb);
    a_log(" Free Virtual Memory: %llu of %llu KB", (unsigned long long)info.virtAvailKb,
          (unsigned long long)info.virtTotalKb);
    a_log("       Pagefile Used: %llu of %llu KB", (unsigned long long)info.swapAvailKb,
          (unsigned long long)info.swapTotalKb);
    a_logString("");
    a_log("    Application Path: %s", m_programFolder.c_str());
    // Mount points stand in for drive letters.
    for (const auto& v : info.volumes)
        a_log("             Drive %s: fixed <%s>, %s, %llu of %llu MB free", v.mountPoint.c_str(), v.fsType.c_str(),
              v.device.c_str(), (unsigned long long)v.freeMb, (unsigned long long)v.totalMb);
    a_logString(Dashes);
}

// WindowProc calls this on Destroy. The closing lines must be written before the log is closed,
// and the guard goes last, so a new copy can start only once this one has finished with the log.
int aApplication::Shutdown()
{
    a_logString(Dashes);
    a_logString("umbr Engine stopped");
    a_logString("");
    aLogFile::Close();
    m_instanceGuard.Release();
    return 0;
}

void aApplication::SendClose() { plat::events::SendClose(); }

void aApplication::SetInputServer(std::unique_ptr<aInputServerInterface> server) { m_inputServer = std::move(server); }

void aApplication::DeleteInputServer() { m_inputServer.reset(); }

// True on the press and for as long as the key stays down. There is no null test here, so callers
// check m_inputServer first, as RunFrame does.
bool aApplication::KeyDown(int key) const
{
    int state = m_inputServer->GetKeyState(key);
    return state == aInputServerInterface::Pressed || state == aInputServerInterface::Held;
}

// A held key does not count, which keeps Alt+Enter from switching the screen mode again on later
// frames while the keys stay down.
bool aApplication::KeyPressed(int key) const
{
    return m_inputServer->GetKeyState(key) == aInputServerInterface::Pressed;
}

int aApplication::Run()
{
    if (!m_graphServer) {
        a_log("aApplication: Error, aGraphServer object not created!");
        return 1;
    }
    m_frameTimer.Reset();
    m_running = true;
    // Full screen was started without the focus. The 0 leads WindowProc to OnMinimize, so the loop
    // begins paused and waiting.
    if (m_graphServer->IsFullscreen() && m_window && !m_window->HasFocus())
        plat::events::SendMessage(Msg::ActivateApp, 0);

    plat::events::Message message; // the last one taken
    // Lives outside the loop because a paused frame reuses the value left by the last one.
    int frameResult = 0;
    while (message.msg != Msg::Quit) {
        // Nothing thrown by a frame or a message handler leaves the loop.
        try {
            plat::events::Message taken;
            bool got = true;
            // Peeking returns at once, so frames can run whenever the queue is empty. An inactive
            // program waits in GetMessage instead and uses no processor time until something
            // arrives; got then stays true.
            if (m_active)
                got = plat::events::PeekMessage(taken);
            else
                plat::events::GetMessage(taken);
            if (got) {
                // Copied before the dispatch, so Quit still ends the loop if its handler throws.
                // Each pass takes one message, and no frame runs until the queue is empty.
                message = taken;
                plat::events::DispatchMessage(message);
                // a click into the window ends a pause
                if (m_active && m_paused &&
                    (message.msg == Msg::LButtonDown || message.msg == Msg::RButtonDown ||
                     message.msg == Msg::MButtonDown))
                    OnRestore();
            } else if (m_active && !m_destroyed) {
                RunFrame(frameResult);
            }
        } catch (...) {
            OnLoopException();
        }
    }
    m_running = false;
    return static_cast<int>(message.wParam);
}

void aApplication::RunFrame(int& frameResult)
{
    float t = m_frameTimer.GetTime();

    unsigned refresh = m_graphServer->GetRefreshRate();
    // A missing or implausible rate becomes 100, a period of 10 ms.
    if (refresh == 0 || refresh > 1000)
        refresh = 100;
    float period = 1.f / static_cast<float>(refresh);
    // At 60 Hz the period is 16.67 ms; if 10 ms have passed, the sleep is 6 ms, the fraction being
    // cut off. The time is then read again, so the loading wait below counts this sleep too.
    if (!m_graphServer->IsFullscreen() && m_graphServer->IsVSync() && t < period) {
        plat::clock::SleepMs(static_cast<uint32_t>((period - t) * 1000.f));
        t = m_frameTimer.GetTime();
    }
    constexpr float LoadingPeriod = 0.033333335f;
    // Holds frames to about 30 a second during loading, leaving processor time to the thread: at
    // 10 ms it sleeps another 23. The finished test also collects an ended thread and may show its
    // error.
    if (m_loadingThread && !IsLoadingThreadFinished() && t < LoadingPeriod)
        plat::clock::SleepMs(static_cast<uint32_t>((LoadingPeriod - t) * 1000.f));
    if (m_destroyed)
        return; // the loading thread failed and the window was closed

    // Restarted after the sleeps, so the next frame's time includes the work done from here on.
    m_frameTimer.Reset();
    if (m_inputServer)
        m_inputServer->Update();
    if (m_hooks.soundUpdate)
        m_hooks.soundUpdate();

    bool toggled = false;
    if (m_inputServer && (KeyDown(KeyLeftAlt) || KeyDown(KeyRightAlt)) && KeyPressed(KeyEnter) &&
        CanToggleFullscreen()) {
        // Sound and flash are held while the display mode changes. Update is skipped for this
        // frame, and the earlier result decides about drawing.
        SetPause(true);
        m_graphServer->setFullscreen(!m_graphServer->IsFullscreen());
        SetPause(false);
        OnFullscreenToggled();
        toggled = true;
    }
    // The result is kept from frame to frame: while paused it decides whether Render runs.
    if (!toggled && !m_paused)
        frameResult = Update();
    if (m_destroyed)
        return;
    // Zero means go on. A positive result from Update skips Render without closing, and a negative
    // one from either asks for a close.
    if (frameResult == 0)
        frameResult = Render();
    if (frameResult < 0)
        SendClose();
    else if (CanTakeScreenshot() && m_inputServer && KeyPressed(KeyPrintScreen))
        m_graphServer->saveScreenshot(m_screenshotsFolder, "ScreenShot");
}

// A driver error (a code thrown by the graphics server) or any other exception:
// tell the player and close cleanly instead of ending in the crash handler.
void aApplication::OnLoopException()
{
    // Must be called from inside a catch block, since the bare throw below raises the current
    // exception again. Signed and unsigned codes need separate handlers because a catch does not
    // convert between integer types; a thrown -1 becomes 0xFFFFFFFF.
    uint32_t code = ErrorUnknown;
    try {
        throw;
    } catch (uint32_t thrown) {
        code = thrown;
        a_log("aApplication::Run. Error code 0x%08X", code);
    } catch (int32_t thrown) {
        code = static_cast<uint32_t>(thrown);
        a_log("aApplication::Run. Error code 0x%08X", code);
    } catch (const std::exception& e) {
        a_log("aApplication::Run. Exception: %s", e.what());
    } catch (...) {
        a_log("aApplication::Run. Unknown exception");
    }
    // A close request needs a living window to lead to Destroy and Quit. If the window is gone, or
    // the error box itself throws, Quit is posted directly so that Run still ends.
    try {
        ShowError(code);
        if (!m_destroyed) {
            SendClose();
            return;
        }
    } catch (...) {
        a_log("aApplication::Run. Exception while closing");
    }
    plat::events::PostQuit(0);
}

// The pause is a flag, not a count: one call with false ends it however often it was set. Clearing
// m_captionPaused keeps a later NcMouseLeave from ending a pause set here.
void aApplication::SetPause(bool paused)
{
    m_paused = paused;
    m_captionPaused = false;
    if (m_hooks.flashPauseAll)
        m_hooks.flashPauseAll(paused);
    if (m_hooks.soundSetGlobalPause)
        m_hooks.soundSetGlobalPause(paused);
}

void aApplication::OnMinimize()
{
    SetPause(true);
    // From now on Run waits for messages and draws no frames until OnRestore.
    m_active = false;
}

void aApplication::OnRestore()
{
    SetPause(false);
    m_active = true;
}

int64_t aApplication::WindowProc(Msg message, uint64_t wParam, int64_t lParam)
{
    switch (message) {
    case Msg::Destroy:
        // Set first, so a frame that is under way when the window goes stops at its next test of
        // the flag.
        m_destroyed = true;
        Shutdown();
        plat::events::PostQuit(0);
        return 0;
    case Msg::Size:
        if (wParam == plat::events::SizeRestored)
            OnRestore();
        else if (wParam == plat::events::SizeMinimized)
            OnMinimize();
        else if (wParam == plat::events::SizeMaximized && m_graphServer && !m_graphServer->IsFullscreen()) {
            SetPause(true);
            m_graphServer->setFullscreen(true);
            OnFullscreenToggled();
            SetPause(false);
        }
        break;
    case Msg::Paint:
        // Redraws a window even while the game is paused, but not outside Run. The result is
        // ignored here; only RunFrame acts on it.
        if (m_running && m_graphServer && !m_graphServer->IsFullscreen())
            Render();
        break;
    case Msg::ActivateApp:
        if (wParam)
            OnRestore();
        else
            OnMinimize();
        break;
    case Msg::SetCursor:
        return OnSetCursor(wParam, lParam);
    case Msg::NcMouseLeave:
        // Only a pause marked with m_captionPaused ends when the pointer leaves the window frame;
        // other pauses stay.
        if (m_captionPaused)
            OnRestore();
        break;
    case Msg::MouseMove:
        return 0;
    default:
        break;
    }
    return plat::events::DefaultProc(message, wParam, lParam);
}

// Returns 1 when the cursor was set or hidden here; the remaining cases go to the default handler.
int64_t aApplication::OnSetCursor(uint64_t wParam, int64_t lParam)
{
    if (m_inputServer && m_inputServer->IsMouseExclusive()) {
        plat::Window::HideCursor();
        return 1;
    }
    int x = plat::events::PointX(lParam), y = plat::events::PointY(lParam);
    if (!m_active || !m_graphServer)
        return plat::events::DefaultProc(Msg::SetCursor, wParam, lParam);
    // In a window, only the game area counts: at width 640, x runs from 0 to 639, and the borders
    // keep the system's cursors.
    if (!m_graphServer->IsFullscreen() &&
        !(x >= 0 && y >= 0 && x < m_graphServer->GetGameWidth() && y < m_graphServer->GetGameHeight()))
        return plat::events::DefaultProc(Msg::SetCursor, wParam, lParam);
    if (m_graphServer->IsCursorShown())
        m_graphServer->ApplyCursor();
    else
        plat::Window::HideCursor();
    return 1;
}

// The process class is changed first, so a false result can mean that only the thread priority
// failed.
bool aApplication::SetPriority(int priorityClass, int threadPriority)
{
    if (!plat::SetProcessPriority(priorityClass)) {
        a_log("error in SetClassPriority()");
        return false;
    }
    if (!plat::SetCurrentThreadPriority(threadPriority)) {
        a_log("error in SetThreadPriority()");
        return false;
    }
    return true;
}

void aApplication::MessageBox(const std::string& text, bool isError)
{
    // A full-screen window would hide the box.
    bool minimise = m_graphServer && m_graphServer->IsFullscreen() && m_window;
    if (minimise)
        m_window->Minimize();
    plat::ShowMessageBox(isError ? "Error!" : "Warning!", text, isError, m_window);
    // Uses the decision made before the box opened, so Restore pairs with Minimize even if the
    // screen mode changed meanwhile.
    if (minimise)
        m_window->Restore();
}

void aApplication::ShowError(uint32_t code) { MessageBox(ErrorText(code), true); }

// The routine returns 0 for success. One thread is held at a time, and even an ended one blocks a
// new start until IsLoadingThreadFinished has collected it; a refused routine is dropped.
void aApplication::StartLoadingThread(std::function<uint32_t()> routine)
{
    if (m_loadingThread) {
        a_log("Error: thread for loading already created!");
        return;
    }
    m_loadingThread = std::make_unique<plat::Thread>(std::move(routine));
}

// Also true when no thread was started. The first call after the routine ends collects its code,
// so a failure is reported once.
bool aApplication::IsLoadingThreadFinished()
{
    if (!m_loadingThread)
        return true;
    if (!m_loadingThread->Finished())
        return false;
    uint32_t code = m_loadingThread->ExitCode();
    // The code is read before the thread object goes, and the object goes before the error box
    // opens, so a call made while the box is up finds nothing left to report.
    m_loadingThread.reset();
    if (code != 0) {
        ShowError(ErrorMediaLoad);
        SendClose();
    }
    return true;
}
