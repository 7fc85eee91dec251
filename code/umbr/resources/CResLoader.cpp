#include "umbr/resources/CResLoader.h"

#include "platform/core/Clock.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/util/aRandom.h"

#include <algorithm>
#include <thread>

namespace {

constexpr const char* LocalisedLoadingImages = "language:Images/LoadingScreen/_images.list";

// Colour bytes from float channels: 255 at 1 or more, 0 at 0 or less.
uint32_t ToByte(float value)
{
    if (value >= 1.f)
        return 255;
    if (value <= 0.f)
        return 0;
    return static_cast<uint32_t>(value * 255.f + 0.5f);
}

bool ApplicationPaused()
{
    aApplication* app = aApplication::Get();
    return app && app->IsPaused();
}

} // namespace

CResLoader::CResLoader() = default;

CResLoader::~CResLoader()
{
    // Nothing the thread uses may go while it runs.
    Stop();
    Join();
}

void CResLoader::Init()
{
    if (m_state != 0)
        return;
    m_hub = CResManager::getSingleton();
    if (!m_hub)
        return; // logged by the singleton holder
    aImageManager* images = m_hub->GetImageManager();
    images->ClearTasks();
    images->AddListToTask("images:LoadingScreen/_images.list", "LoadingScreen", "");
    // The localised pictures, where the language has any.
    if (file_exists(LocalisedLoadingImages))
        images->AddListToTask(LocalisedLoadingImages, "LoadingScreen", "");
    images->ExecuteTasks();
    images->ClearTasks();
    m_barImage = images->GetImage("progress_bar", "LoadingScreen");
    if (m_barImage)
        m_barRect = aRect(BarX, BarY, m_barImage->getWidth(), m_barImage->getHeight());
    m_screen.OneTimeInit();
    m_state = 1;
}

void CResLoader::Begin(int32_t type, bool threaded, bool logo, bool mainPicture)
{
    if (m_state != 1 && m_state != 6)
        return;
    m_threaded = threaded;
    m_screen.SetMainPicture(mainPicture);
    m_screen.Setup(type, logo);
    m_screenAlpha = 0.f;
    m_barFraction = 0.f;
    m_barStep = 0.6666667f;
    m_barCycle = 2.6666667f;
    m_barCounter = 0.f;
    m_barTimer = 0.f;
    m_state = 2;
}

void CResLoader::ShowComicsPage(const std::string& name, float holdTime, float fadeInTime)
{
    m_screen.ShowComicsPage(name, holdTime, fadeInTime);
}

void CResLoader::Start(bool plain, bool keepMainPicture)
{
    if (m_state != 2)
        return;
    // A thread of an earlier load still working the queues would race the rewind.
    if (IsThreadRunning()) {
        Stop();
        Join();
    }
    m_screen.StartPage();
    m_hub->BeginLoad();
    m_plain = plain;
    m_screen.SetMainPicture(!plain || keepMainPicture);
    if (!plain && m_threaded)
        StartThread();
    m_state = 3;
}

void CResLoader::StartThread()
{
    m_stop = false;
    aApplication* app = aApplication::Get();
    // Without an application, or while it still holds another loading thread
    // (which it would refuse to replace, leaving the load without progress),
    // the load runs on the main thread instead.
    if (!app || !app->IsLoadingThreadFinished()) {
        m_threaded = false;
        return;
    }
    {
        std::lock_guard lock(m_sync->mutex);
        m_sync->running = true;
    }
    m_threadStarted = true;
    app->StartLoadingThread([this, sync = m_sync]() -> uint32_t {
        const uint32_t result = ThreadProc(this);
        // From here on the loader may be gone: only the shared record is touched.
        std::lock_guard lock(sync->mutex);
        sync->running = false;
        sync->ended.notify_all();
        return result;
    });
}

uint32_t CResLoader::ThreadProc(CResLoader* loader)
{
    if (!loader || !loader->m_hub)
        return 0;
    loader->RunThread();
    return 0;
}

void CResLoader::RunThread()
{
    do {
        if (ApplicationPaused()) {
            plat::clock::SleepMs(PausedSleepMs);
            continue;
        }
        m_hub->LoadStep();
    } while (!m_hub->IsLoadDone() && !m_stop.load());
}

void CResLoader::Stop()
{
    m_stop = true;
}

bool CResLoader::IsThreadRunning() const
{
    std::lock_guard lock(m_sync->mutex);
    return m_sync->running;
}

void CResLoader::Join()
{
    {
        std::unique_lock lock(m_sync->mutex);
        m_sync->ended.wait(lock, [this] { return !m_sync->running; });
    }
    if (!m_threadStarted)
        return;
    m_threadStarted = false;
    // The routine has returned; the application's handle goes once the thread is out.
    if (aApplication* app = aApplication::Get())
        while (!app->IsLoadingThreadFinished())
            std::this_thread::yield();
}

uint32_t CResLoader::Update(float dt)
{
    GUI::Server* server = GUI::Server::Find();
    if (server)
        server->Update(dt);
    const uint32_t before = m_state;
    switch (m_state) {
    case 3: {
        if (m_plain || !m_threaded)
            m_hub->LoadStep();
        m_screenAlpha = std::min(1.f, m_screenAlpha + 4.f * dt);
        m_barTimer += dt * (m_threaded ? 1.f : 4.f);
        if (m_barCycle < m_barTimer) {
            m_barTimer -= m_barCycle;
            m_barCounter = 0.f;
        }
        if (m_barStep * (m_barCounter + 1.f) < m_barTimer)
            m_barCounter += 1.f;
        // A busy sign, not the share of the work done.
        m_barFraction = m_barStep * m_barCounter / (m_barCycle - m_barStep);
        const bool done = m_hub->IsLoadDone();
        const bool finished = m_plain ? true : m_screen.Update(dt, m_screenAlpha, done);
        if (done) {
            aApplication* app = aApplication::Get();
            auto* input = app ? dynamic_cast<aInputServer*>(app->GetInputServer()) : nullptr;
            if (input && !input->IsNonExclusive())
                input->InitMouse(true, false);
            m_barFraction = 0.f;
            m_state = (finished || m_plain) ? 6 : 4;
        }
        break;
    }
    case 4:
        if (m_screen.Update(dt, m_screenAlpha, true)) {
            m_state = 5;
            if (server)
                server->Update(dt);
        }
        break;
    case 5:
        m_state = 6;
        break;
    case 6:
        m_screen.ReleasePage();
        m_state = 1;
        break;
    default:
        break;
    }
    // The screen drew as many random numbers as the load took frames: what
    // follows a load starts the same in every scripted run.
    if (m_state == 6 && before != 6)
        a_restartFixed();
    return m_state;
}

void CResLoader::Draw()
{
    if (m_state < 2 || m_state > 6)
        return;
    m_screen.RenderWindow();
    if (m_state == 2 || !m_barImage || !m_screen.IsVisible())
        return;
    const int width = static_cast<int>(static_cast<float>(m_barImage->getWidth()) * m_barFraction);
    if (width <= 0)
        return;
    const aRect source(0, 0, width, m_barImage->getHeight());
    const uint32_t color = (ToByte(m_screen.GetLoadingTextAlpha()) << 24) | 0x00FFFFFF;
    m_barImage->draw(float(m_barRect.x), float(m_barRect.y), &source, color);
}

void CResLoader::Finish()
{
    if (m_state != 6)
        a_restartFixed();
    m_state = 6;
    m_screen.StopAll();
}
