// One frame of a hidden-object room of 150 picture items: the room's update
// with the mouse moving across it (which finds the item under the mouse) and
// its drawing; beside drawing the same 150 pictures straight through aImage,
// in the same run.
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/shell/CGameIni.h"
#include "platform/gfx/Display.h"
#include "platform/input/Inject.h"
#include "platform/input/Input.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/util/aRandom.h"

#include "ImageGen.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace plat::gfx;

namespace {

// Each benchmark builds its own Rig before its timed loop, so writing files, loading them and
// preparing the room stay out of the measured time. Rig writes a small data folder, loads a room
// from it through the resource hub, and keeps the pictures and their places beside the room.
// Update moves an injected mouse and steps the room, and Render draws it in one scene. Rates are
// counted in pictures, so the results compare per item.
constexpr int W = 1024, H = 768;
// The grid has 15 columns, so 150 items fill 10 rows. An eleventh row would start at y = 610 and,
// 48 pixels high, pass the room's 630.
constexpr int Items = 150;
constexpr int Side = 48;

// Parent folders are made first, as an ofstream does not create them. The stream is a temporary,
// so the file is closed before the function returns.
void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct Rig {
    std::filesystem::path dir;
    std::unique_ptr<aApplication> app;
    std::unique_ptr<aGraphServer> graph;
    // Not owned: the application holds the server, and this pointer is good only while it does.
    aInputServer* input = nullptr;
    std::unique_ptr<CResManager> hub;
    std::unique_ptr<CGameIni> settings;
    std::unique_ptr<CRoomsManager> rooms;
    std::unique_ptr<CPersonagesManager> personages;
    std::unique_ptr<CRoomBase> room;
    std::vector<aImage*> pictures;
    // Shares its index with pictures: both describe item i.
    std::vector<aVec2> places;
    int frame = 0;

    Rig()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        dir = std::filesystem::temp_directory_path() / ("bench_rooms_" + std::to_string(getpid()));
        display::Override o;
        o.desktop = {1920, 1080, 60, Format::X8R8G8B8};
        o.workArea = {0, 0, 1920, 1040};
        display::SetOverride(&o);
        plat::input::Reset();
        graph = std::make_unique<aGraphServer>(W, H, false, false, false, "", 0, false, true);
        app = std::make_unique<aApplication>();
        auto server = std::make_unique<aInputServer>();
        // Taken before the move below, which leaves server empty.
        input = server.get();
        app->SetInputServer(std::move(server));
        hub = std::make_unique<CResManager>();
        settings = std::make_unique<CGameIni>();

        // The room: 150 pictures on a grid, each its own file, as a hidden-object scene lays them out.
        const auto png = imagegen::EncodePng(imagegen::Badge(Side, Side));
        std::string list, layouts;
        // The fixed seed repeats the same jitter in each Rig, so separate runs measure the same
        // scene.
        a_srand(1);
        for (int i = 0; i < Items; ++i) {
            const std::string name = "thing" + std::to_string(i);
            WriteFile(dir / "data/Images" / (name + ".png"), std::string(png.begin(), png.end()));
            list += name + ".png 8888 8888\n";
            // Cells are 66 by 60 and the jitter is 0 to 7, so 48-pixel pictures never overlap: at
            // least 66 - 7 - 48 = 11 pixels stay free across, and 5 down. Item 16 is in column 1,
            // row 1, with x from 76 to 83 and y from 70 to 77.
            const int x = 10 + (i % 15) * 66 + a_rand() % 8, y = 10 + (i / 15) * 60 + a_rand() % 8;
            layouts += name + " {X=" + std::to_string(x) + ", Y=" + std::to_string(y) + "}\n";
            places.emplace_back(float(x), float(y));
        }
        WriteFile(dir / "data/Images/_images.list", list);
        WriteFile(dir / "lang/layouts.list", layouts);
        WriteFile(dir / "data/room.ini", "[Room]\nRoomSize = 1024 630\n");
        WriteFile(dir / "case.ini", "[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n");

        rooms = std::make_unique<CRoomsManager>();
        personages = std::make_unique<CPersonagesManager>();
        personages->CreatePersonages(aOptionsFile((dir / "case.ini").string()), nullptr, rooms.get());
        personages->AddActivePersonage("Mira");
        personages->SelectPersonage("Mira");
        personages->GetPersonage("Mira")->GetRoomInfo("Bench").noBackItem = true;

        room = std::make_unique<CRoomBase>();
        room->SetManager(rooms.get(), personages.get(), nullptr);
        const std::string folder = dir.string() + "/";
        room->Init("Bench", "Case", folder + "data/", folder + "inv/", folder + "lang/",
                   aOptionsFile(folder + "data/room.ini"));
        hub->BeginLoad();
        // The cap keeps a load that never finishes from hanging the benchmark; setup then goes on
        // with what has been loaded.
        for (int i = 0; i < 10000 && !hub->IsLoadDone(); ++i)
            hub->LoadStep();
        hub->ClearAllTasks();
        room->AfterLoadInit(0, 0);
        room->Reset();
        room->SetPosition(aVec2(0.f, 0.f), nullptr);
        room->Entry(nullptr);
        for (int i = 0; i < Items; ++i)
            pictures.push_back(hub->GetImageManager()->GetImage("thing" + std::to_string(i), "Bench"));
    }
    ~Rig()
    {
        // Released in the reverse order of construction. Left to the members' declaration order,
        // the graphics server would go before the application.
        room.reset();
        personages.reset();
        rooms.reset();
        settings.reset();
        hub.reset();
        app.reset();
        graph.reset();
        plat::input::Reset();
        display::SetOverride(nullptr);
        // With an error_code, a failed removal is not thrown out of the destructor, which would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The mouse sweeps the room row by row, a few pixels a frame.
    void Update()
    {
        ++frame;
        // The mouse goes 7 pixels a frame and 23 down when x wraps: frame 146 is at (1022, 0),
        // frame 147 at (5, 23). The remainder by 630 keeps it within the room's height.
        plat::input::inject::MouseMove((frame * 7) % W, ((frame * 7) / W * 23) % 630);
        input->Update();
        room->Update(1.f / 60.f, false);
    }
    void Render()
    {
        graph->beginScene();
        room->Render();
        graph->endScene();
    }
};

void RoomUpdate(benchmark::State& state)
{
    Rig rig;
    int hits = 0;
    for (auto _ : state) {
        rig.Update();
        hits += rig.room->GetFocusedItem() != nullptr;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Items);
    // Divided by the iterations, this is the share of frames with an item under the mouse: 0.25
    // means one frame in four.
    state.counters["focused"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}

void RoomRender(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state) {
        rig.Render();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Items);
}

void RoomFrame(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state) {
        rig.Update();
        rig.Render();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Items);
}

// The baseline: the same pictures at the same places, drawn straight through aImage.
void ImagesDirect(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state) {
        rig.graph->beginScene();
        // A picture the image manager did not return is skipped, yet the item count below still
        // includes it.
        for (int i = 0; i < Items; ++i)
            if (rig.pictures[size_t(i)])
                rig.pictures[size_t(i)]->draw(rig.places[size_t(i)].x, rig.places[size_t(i)].y);
        rig.graph->endScene();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Items);
}

} // namespace

BENCHMARK(RoomUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoomRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoomFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(ImagesDirect)->Unit(benchmark::kMicrosecond);
