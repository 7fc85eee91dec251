// Pressing Play on the staged sample game: from the main menu's Play to the
// first frame of the investigation's first room (the loader's queue, the
// decoding, the textures, the rooms' Create), frames paced as the application
// paces them, every frame drawn, and the storyline's voice skipped as soon as
// its Skip button takes a click (skip_ms; loaded_ms when the load was done). Beside it, the
// same pictures decoded by libpng (libjpeg for JPEG files) alone, one after
// the other on one core, from bytes already in memory. The peak memory of the
// process is reported with the play.
#include "game/SpyGame/Main/CSpyMain.h"
#include "game/manager/CGameManager.h"
#include "game/shell/GameRoots.h"
#include "game/shell/Profile.h"
#include "game/shell/ProfilesManager.h"
#include "platform/audio/System.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/EventArgs.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/CResLoader.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aSound.h"

#include "../common/DecodeRaw.h"
#include "../common/StagedGame.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>


#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
const fs::path Game = UMBR_GAME_DIR;
// A run that has not entered the room by then is stuck.
constexpr double GiveUpSeconds = 600.0;
constexpr double FramePeriod = 1.0 / 60.0;
constexpr double LoadingPeriod = 0.033333335;

struct Environment {
    Environment()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        home = fs::temp_directory_path() / ("vorn_bench_play_" + std::to_string(getpid()));
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        // Silent, with sounds ending in wall time: the storyline page waits for its voice.
        plat::snd::SetDefaultOutput(plat::snd::OutputType::NoSound);
    }
    ~Environment()
    {
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    // Every run starts without profiles and saved games.
    void Fresh()
    {
        std::error_code ec;
        fs::remove_all(home, ec);
        fs::create_directories(home / "data");
    }
    fs::path home;
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void AssignRoots(aFileServer& fs) { AssignGameRoots(fs, (Game / "GameData").string() + "/", "English"); }

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct PlayRun {
    bool entered = false;
    double toRoom = 0.0; // seconds from Play to the room's first frame
    double loaded = 0.0; // seconds from Play to the end of the queued load
    double skipped = 0.0; // seconds from Play to the click on Skip (0: the voice had ended)
    int frames = 0;
    std::set<std::string> pictures; // virtual paths of the queued pictures (when asked for)
};

// One start to the menu (a new profile made on the way), Play, and frames
// until the first room plays; everything released after it.
PlayRun PlayToFirstRoom(bool listPictures)
{
    PlayRun run;
    Env().Fresh();
    benchkit::StagedGame staged(Game);
    aGraphServer* graph = staged.graph.get();
    aApplication* app = staged.app.get();
    {
        benchkit::StagedSession session;
        CResManager* hub = session.hub.get();
        ProfilesManager& profiles = session.profiles;
        CSpyMain* spy = session.spy;
        CGameManager* manager = session.manager.get();
        auto frame = [&](float dt) {
            app->GetInputServer()->Update();
            if (app->GetHooks().soundUpdate)
                app->GetHooks().soundUpdate();
            const int state = manager->Update(dt);
            graph->beginScene();
            manager->Render();
            graph->endScene();
            return state;
        };
        // To the menu, the way the start-up benchmark goes.
        bool atMenu = false;
        for (int i = 0; i < 5000 && !atMenu; ++i) {
            const int state = frame(0.02f);
            if (state == CGameManager::StateProfiles)
                profiles.ConfirmNewProfile(u"Bench");
            atMenu = state == CGameManager::StateMenu;
        }
        if (atMenu) {
            aImageManager* images = hub->GetImageManager();
            size_t queued = images->GetTaskCount();
            aBaseManager::TaskList tasks;
            manager->GetMenus().mainMenu.SetState(4); // Play
            const Clock::time_point start = Clock::now();
            Clock::time_point last = start;
            bool loading = false;
            bool skipped = false;
            while (Seconds(Clock::now() - start) < GiveUpSeconds) {
                // The application's pacing: frames at the display's rate, a 30th while its loading thread runs.
                const double period = app->IsLoadingThreadFinished() ? FramePeriod : LoadingPeriod;
                double dt = Seconds(Clock::now() - last);
                if (dt < period) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(period - dt));
                    dt = Seconds(Clock::now() - last);
                }
                last = Clock::now();
                frame(float(dt));
                ++run.frames;
                if (listPictures && images->GetTaskCount() != queued) {
                    queued = images->GetTaskCount();
                    images->GetQueuedTasks(tasks);
                    for (const aLoadTask& task : tasks)
                        run.pictures.insert(images->GetTaskPath(task));
                }
                if (!hub->IsLoadDone())
                    loading = true;
                else if (loading && run.loaded == 0.0)
                    run.loaded = Seconds(Clock::now() - start);
                // The player skips the storyline's voice as soon as Skip takes a click.
                CResLoader* loader = CResLoader::getSingleton();
                if (!skipped && loader && loader->GetState() == 4 && loader->GetScreen().GetLoadingTextAlpha() == 0.f) {
                    GUI::EventArgs click;
                    loader->GetScreen().OnSkip(click);
                    skipped = true;
                    run.skipped = Seconds(Clock::now() - start);
                }
                if (spy->GetState() == CSpyMain::StatePlay) {
                    run.entered = true;
                    break;
                }
            }
            run.toRoom = Seconds(Clock::now() - start);
        }
        manager->StopLoading();
    }
    return run;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The queued pictures of a play, as file bytes.
struct PictureBytes {
    std::vector<std::vector<uint8_t>> files;
    bool listed = false;
};

PictureBytes& Pictures() {
    static PictureBytes pictures;
    return pictures;
}

void KeepPictures(const std::set<std::string>& paths)
{
    PictureBytes& pictures = Pictures();
    if (pictures.listed)
        return;
    pictures.listed = true;
    aFileServer files; // the reads go through its roots
    AssignRoots(files);
    for (const std::string& path : paths) {
        uint32_t size = 0;
        std::unique_ptr<uint8_t[]> data = file_readFullAndMalloc(path, &size);
        if (data && size)
            pictures.files.emplace_back(data.get(), data.get() + size);
    }
}

void BM_PlayToFirstRoom(benchmark::State& state)
{
    Env();
    if (!fs::exists(Game / "GameData")) {
        state.SkipWithError("the staged game folder is missing");
        return;
    }
    for (auto _ : state) {
        const PlayRun run = PlayToFirstRoom(!Pictures().listed);
        if (!run.entered) {
            state.SkipWithError("the first room was not entered");
            return;
        }
        KeepPictures(run.pictures);
        state.SetIterationTime(run.toRoom);
        state.counters["loaded_ms"] = run.loaded * 1000.0;
        state.counters["skip_ms"] = run.skipped * 1000.0;
        state.counters["frames"] = run.frames;
        state.counters["pictures"] = double(run.pictures.empty() ? Pictures().files.size() : run.pictures.size());
    }
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["cores"] = double(std::thread::hardware_concurrency());
}
BENCHMARK(BM_PlayToFirstRoom)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SamePicturesLibpngOneCore(benchmark::State& state)
{
    Env();
    if (!fs::exists(Game / "GameData")) {
        state.SkipWithError("the staged game folder is missing");
        return;
    }
    if (!Pictures().listed)
        KeepPictures(PlayToFirstRoom(true).pictures);
    const std::vector<std::vector<uint8_t>>& files = Pictures().files;
    std::vector<uint8_t> pixels;
    for (auto _ : state) {
        uint64_t count = 0;
        size_t decoded = 0;
        for (const std::vector<uint8_t>& bytes : files) {
            const bool png = bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
            const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
            const uint64_t n = png ? benchkit::DecodePngRaw(bytes, pixels) : jpeg ? benchkit::DecodeJpegRaw(bytes, pixels) : 0;
            count += n;
            decoded += n > 0;
        }
        benchmark::DoNotOptimize(pixels.data());
        state.counters["pictures"] = double(decoded);
        state.counters["Mpixels"] = double(count) / 1e6;
    }
}
BENCHMARK(BM_SamePicturesLibpngOneCore)->Unit(benchmark::kMillisecond);

} // namespace
