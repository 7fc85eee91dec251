#pragma once
#include "umbr/resources/CDialogLoadScreen.h"
#include "umbr/util/aRect.h"
#include "umbr/kernel/aSingleton.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class aImage;
class CResManager;

// Drives one load of the resource hub behind the loading screen: the hub's
// load step runs on the application's loading thread or on the main thread one
// step per frame, a busy bar moves by time, and a comics page may hold the
// screen until its voice ends or is skipped.
//
// States: 0 created, 1 idle, 2 screen set up, 3 loading, 4 loaded with the
// voice still playing, 5 closing, 6 finished (Update returns 6 once, then 1).
//
// Threads: the loading thread runs only the hub's load step; it stops after
// the current step when asked (Stop) and sleeps while the application is
// paused. Join waits for it; the destructor stops and joins, so the hub may be
// released once the loader is gone.
class CResLoader : public aSingleton<CResLoader> {
public:
    static constexpr int16_t BarX = 595;
    static constexpr int16_t BarY = 704;
    // How long the loading thread sleeps between looks while the application is paused.
    static constexpr uint32_t PausedSleepMs = 20;

    CResLoader();
    ~CResLoader() override;
    CResLoader(const CResLoader&) = delete;
    CResLoader& operator=(const CResLoader&) = delete;

    // State 0 only: loads the loading screen's own pictures at once, finds the
    // bar picture, builds the dialog; state 1.
    void Init();
    // States 1 and 6 only: the screen for a kind of load (see
    // CDialogLoadScreen::Setup); state 2.
    void Begin(int32_t type, bool threaded, bool logo, bool mainPicture);
    void ShowComicsPage(const std::string& name, float holdTime, float fadeInTime);
    // State 2 only: the page's voice and music, the hub's BeginLoad, the loading
    // thread when threaded and not plain; state 3. A plain load runs on the main
    // thread and ends as soon as the hub is done.
    void Start(bool plain, bool keepMainPicture);
    // One frame; returns the state after it.
    uint32_t Update(float dt);
    void Draw();
    // Leaves a load early: state 6 and the screen stopped.
    void Finish();
    // Asks the loading thread to stop after its current step.
    void Stop();
    // Waits until the loading thread this loader started has ended (Stop first
    // to end it early); the application's handle of it is released too.
    void Join();
    bool IsThreadRunning() const;

    // The routine of the loading thread: hub steps until the hub is done or the
    // loader's stop flag is set, none while the application is paused. Returns 0.
    static uint32_t ThreadProc(CResLoader* loader);

    uint32_t GetState() const { return m_state; }
    CDialogLoadScreen& GetScreen() { return m_screen; }
    float GetBarFraction() const { return m_barFraction; }
    float GetScreenAlpha() const { return m_screenAlpha; }
    bool IsThreaded() const { return m_threaded; }
    const aImage* GetBarImage() const { return m_barImage; }
    const aRect& GetBarRect() const { return m_barRect; }

private:
    // Shared with the thread's routine, so that the routine can report its end
    // after the loader has stopped waiting.
    struct ThreadSync {
        std::mutex mutex;
        std::condition_variable ended;
        bool running = false;
    };

    void StartThread();
    void RunThread();

    uint32_t m_state = 0;
    CResManager* m_hub = nullptr;
    CDialogLoadScreen m_screen;
    bool m_plain = false;
    bool m_threaded = false;
    aImage* m_barImage = nullptr;
    float m_screenAlpha = 0.f;
    float m_barFraction = 0.f;
    float m_barStep = 0.6666667f;
    float m_barCycle = 2.6666667f;
    float m_barCounter = 0.f;
    float m_barTimer = 0.f;
    std::atomic<bool> m_stop{false};
    aRect m_barRect{BarX, BarY, 0, 0};
    std::shared_ptr<ThreadSync> m_sync = std::make_shared<ThreadSync>();
    bool m_threadStarted = false; // the application holds a thread of ours
};
