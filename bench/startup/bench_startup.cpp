// The game's start on the staged sample data, from an empty engine to the
// first drawn frame of the main menu (splash screens off): graphics and input
// servers, the resource hub, the texts, the GUI server, the frame state
// machine's start-up loading, GUI start and the menu's first frame. Beside it,
// reading the same files whole into memory with the C library, as the floor
// that the engine's work stands on.
#include "game/SpyGame/Main/CSpyMain.h"
#include "game/manager/CGameManager.h"
#include "game/shell/GameRoots.h"
#include "game/shell/Profile.h"
#include "game/shell/ProfilesManager.h"
#include "platform/audio/System.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aSound.h"

#include "../common/ReadFilesRaw.h"
#include "../common/StagedGame.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
const fs::path Game = UMBR_GAME_DIR;

// Files the hub loaded, as the load hook saw them (virtual names).
std::mutex g_filesMutex;
std::set<std::string> g_files;
void RecordFile(std::string& file)
{
    std::lock_guard lock(g_filesMutex);
    g_files.insert(file);
}

struct Environment {
    Environment()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Profiles and log in a private folder.
        home = fs::temp_directory_path() / ("vorn_bench_startup_" + std::to_string(getpid()));
        fs::create_directories(home / "data");
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
    }
    ~Environment()
    {
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    fs::path home;
};

void AssignRoots(aFileServer& fs) { AssignGameRoots(fs, (Game / "GameData").string() + "/", "English"); }

// One start: everything made, stepped to the menu, its first frame drawn,
// everything released. Returns the frames it took.
int StartToMenu()
{
    benchkit::StagedGame staged(Game);
    aGraphServer* graph = staged.graph.get();
    aApplication* app = staged.app.get();
    int frames = 0;
    {
        benchkit::StagedSession session(&RecordFile);
        CGameManager* manager = session.manager.get();
        while (frames < 1000) {
            ++frames;
            app->GetInputServer()->Update();
            const int state = manager->Update(0.02f);
            graph->beginScene();
            manager->Render();
            graph->endScene();
            if (state == CGameManager::StateMenu || state == CGameManager::StateProfiles)
                break;
        }
    }
    return frames;
}

// The files of one start, as disk paths: those the hub loaded and the texts,
// layouts and fonts.
const std::vector<std::string>& StartFiles()
{
    static const std::vector<std::string> files = [] {
        StartToMenu();
        std::vector<std::string> out;
        aFileServer fs;
        AssignRoots(fs);
        for (const std::string& file : g_files)
            out.push_back(fs.manglePath(file));
        for (const char* folder : {"Text", "GUI", "Fonts"}) {
            const fs::path dir = Game / "GameData/Language/English" / folder;
            if (fs::exists(dir))
                for (const auto& entry : fs::directory_iterator(dir))
                    out.push_back(entry.path().string());
        }
        out.push_back((Game / "GameData/GUI/LoadingScreen.agui").string());
        return out;
    }();
    return files;
}

void BM_StartToFirstMenuFrame(benchmark::State& state)
{
    static Environment environment;
    if (!fs::exists(Game / "GameData")) {
        state.SkipWithError("the staged game folder is missing");
        return;
    }
    StartFiles();
    for (auto _ : state) {
        const int frames = StartToMenu();
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond);

void BM_ReadTheSameFilesRaw(benchmark::State& state)
{
    static Environment environment;
    if (!fs::exists(Game / "GameData")) {
        state.SkipWithError("the staged game folder is missing");
        return;
    }
    const std::vector<std::string>& files = StartFiles();
    std::vector<char> buffer;
    for (auto _ : state) {
        const size_t total = benchkit::ReadFilesRaw(files, buffer);
        benchmark::DoNotOptimize(total);
        state.counters["files"] = double(files.size());
        state.counters["bytes"] = double(total);
    }
}
BENCHMARK(BM_ReadTheSameFilesRaw)->Unit(benchmark::kMillisecond);

} // namespace
