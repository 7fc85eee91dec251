// Loading, creating and resetting a generated investigation of 30 rooms (20
// hidden objects each, a personage with an AI file for every room), beside
// reading the same files whole into memory with the C library, as the floor
// that the game's work stands on.
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/shell/CGameIni.h"
#include "game/shell/Profile.h"
#include "platform/audio/System.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aSound.h"

#include "../common/ReadFilesRaw.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Times one round of an investigation's life against the bare cost of reading files. Environment
// writes a complete game folder once and remembers the paths that the raw benchmark reads. Servers
// then starts the engine and the game managers on top of that folder, also once. Each timed round
// loads, creates and resets the investigation, and closes it with the clock stopped so that the
// next round can load again. Environment has to exist before Servers, because it also sets the
// drivers the engine starts with.
constexpr int Rooms = 30;
constexpr int ItemsPerRoom = 20;

// The folders are made first because an output stream does not create them. Binary mode writes
// line ends exactly as given, which matters for the \r\n in the room list.
void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The game folder: every room with its settings, items and object layout; the
// investigation with its settings, room list and personage AI files.
struct Environment {
    Environment()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Chosen here, ahead of Servers, so the choice is in place before the engine and its sound
        // side are started.
        plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
        root = fs::temp_directory_path() / ("vorn_bench_investigation_" + std::to_string(getpid()));
        const fs::path data = root / "GameData";
        const fs::path inv = data / "_Investigations/Bench";
        std::string list;
        for (int r = 0; r < Rooms; ++r) {
            const std::string name = "Room" + std::to_string(r);
            list += name + "\r\n";
            // Rooms 2, 5, 8 and so on to 29 are close-ups: 10 of the 30. They go to another folder
            // and get a smaller RoomSize.
            const bool closeUp = r % 3 == 2;
            const fs::path room = data / "_Locations" / (closeUp ? "CloseUps" : "Rooms") / name;
            Write(room / "room.ini", std::string("[Room]\nClass = RoomBase\nRoomSize = ") +
                                         (closeUp ? "600 400" : "1024 630") + "\nRoomName = " + name + "\n");
            std::string items, layouts, ai = "[ROOM]\nFirstEnter = first_" + name + "\n";
            for (int i = 0; i < ItemsPerRoom; ++i) {
                // This name ties the files together: section ITEM5 in items.ini names the object
                // item5, layouts.list places @item5, and Mira.ai has a section ITEM5 again. Change
                // them together.
                const std::string item = "ITEM" + std::to_string(i);
                items += "[" + item + "]\nObject = item" + std::to_string(i) + "\nIsISpyItem = 1\n";
                // The objects step down a diagonal. The last one, item 19, starts at 380, 190 and
                // ends at 420, 220, which still fits the 600 x 400 of a close-up.
                layouts += "@item" + std::to_string(i) + " {X=" + std::to_string(20 * i) + ", Y=" +
                           std::to_string(10 * i) + ", Width=40, Height=30}\n";
                ai += "[" + item + "]\nAbout = about_" + item + "\n";
            }
            Write(room / "items.ini", items);
            Write(data / "Language/English/_Locations" / (closeUp ? "CloseUps" : "Rooms") / name / "layouts.list",
                  layouts);
            Write(inv / name / "Mira.ai", ai);
            files.push_back(room / "room.ini");
            files.push_back(room / "items.ini");
            files.push_back(inv / name / "Mira.ai");
        }
        Write(inv / "_rooms.list", list);
        // StartRoom must be a name from _rooms.list, and the personage's name must match the
        // Mira.ai files written for each room and for the investigation.
        Write(inv / "_investigation.ini", "[Main]\nStartRoom = Room0\n[Personages]\nPersonagesList = Mira\n"
                                          "StartPersonages = Mira\n");
        Write(inv / "Mira.ai", "[ROOM]\n");
        Write(data / "Language/English/_Investigations/Bench/investigation.txt", "case = \"Bench\"\n");
        for (const char* file : {"_rooms.list", "_investigation.ini", "Mira.ai"})
            files.push_back(inv / file);
    }
    ~Environment()
    {
        // The error code overload does not throw for a file system error, which matters because an
        // exception leaving a destructor ends the program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    // Three paths for each room and three for the investigation, 93 in all; the raw benchmark
    // reads exactly these.
    std::vector<fs::path> files;
};

// Made on first use and shared by both benchmarks, so the folder is written once.
Environment& Env()
{
    static Environment environment;
    return environment;
}

// The servers the investigation stands on, made once.
struct Servers {
    Servers()
    {
        graph = std::make_unique<aGraphServer>(1024, 768, false, false, true, "bench", 101, false, true);
        app = std::make_unique<aApplication>();
        aFileServer* files = app->GetFileServer();
        // The prefix points at the folder Environment wrote. The language prefix is built on top
        // of it and leads to the layouts and the investigation text.
        files->setAssign("gamedata", (Env().root / "GameData").string() + "/");
        files->setAssign("language", "gamedata:Language/English/");
        files->setAssign("ambients", "gamedata:Sounds/Ambient/");
        app->SetInputServer(std::make_unique<aInputServer>());
        settings = std::make_unique<CGameIni>();
        hub = std::make_unique<CResManager>();
        gui = std::make_unique<GUI::Server>(hub->GetImageManager(), hub->GetSoundManager());
        rooms = std::make_unique<CRoomsManager>();
        personages = std::make_unique<CPersonagesManager>();
        // The rooms manager and the investigation are handed plain pointers, while this struct
        // keeps ownership. Those objects must stay alive as long as their users.
        rooms->SetContext(personages.get(), nullptr);
        investigation = std::make_unique<CInvestigation>();
        investigation->Init(nullptr, rooms.get(), personages.get());
    }
    // Users go before what they use: the investigation before both managers, the rooms before the
    // personages, the GUI before the resource manager. The order is spelled out because reverse
    // member order would drop the personages before the rooms.
    ~Servers()
    {
        investigation.reset();
        rooms.reset();
        personages.reset();
        gui.reset();
        hub.reset();
        settings.reset();
        app->DeleteInputServer();
        app.reset();
        graph.reset();
        aSound::GetEngine().Shutdown();
    }
    // Steps the resource manager until it reports that it is done, with no frames drawn in
    // between, so the full loading work falls inside the timed round.
    void LoadQueued()
    {
        hub->BeginLoad();
        while (!hub->IsLoadDone())
            hub->LoadStep();
    }
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    std::unique_ptr<CGameIni> settings;
    std::unique_ptr<CResManager> hub;
    std::unique_ptr<GUI::Server> gui;
    std::unique_ptr<CRoomsManager> rooms;
    std::unique_ptr<CPersonagesManager> personages;
    std::unique_ptr<CInvestigation> investigation;
};

void BM_LoadCreateReset(benchmark::State& state)
{
    // Called first on purpose. The Servers constructor makes the graphics server before it asks
    // for Env().root, so without this line the video driver would not yet be set. It also makes
    // the folder outlive the servers, since statics are destroyed in reverse order.
    Env();
    static Servers servers;
    CInvestigation& inv = *servers.investigation;
    for (auto _ : state) {
        inv.Load("gamedata:_Investigations/", "Bench");
        servers.LoadQueued();
        inv.Create();
        inv.Reset(false);
        state.counters["rooms"] = double(servers.rooms->GetRooms().size());
        // Closing is needed before the next Load but is not part of what is measured.
        state.PauseTiming();
        inv.Close();
        state.ResumeTiming();
    }
    // Checked once after the loop, so a round that leaves the investigation in another state
    // reports an error instead of a time.
    if (inv.GetState() != CInvestigation::StateInitialised)
        state.SkipWithError("the investigation did not close");
}
BENCHMARK(BM_LoadCreateReset)->Unit(benchmark::kMillisecond);

void BM_ReadTheSameFilesRaw(benchmark::State& state)
{
    const std::vector<fs::path>& files = Env().files;
    // Kept across passes so that its memory can be used again.
    std::vector<char> buffer;
    for (auto _ : state) {
        const size_t total = benchkit::ReadFilesRaw(files, buffer);
        benchmark::DoNotOptimize(total);
        // Plain counters are overwritten, not added up, so they show one pass: 93 files and their
        // total size.
        state.counters["files"] = double(files.size());
        state.counters["bytes"] = double(total);
    }
}
BENCHMARK(BM_ReadTheSameFilesRaw)->Unit(benchmark::kMillisecond);

} // namespace
