#pragma once
// The loader's tests: a copy of the sample game folder with its generated
// pictures and sounds, a headless graphics server of the game's size, the
// application with an input server, the sound engine on the manual output, the
// hub, the GUI server and the loader; a load hook that records the files and
// can hold the loading thread at a gate; a sleep hook that records sleeps.
#include "platform/audio/System.h"
#include "platform/core/Clock.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/MouseEventArgs.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/resources/CResLoader.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aCursorManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aParticlesManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include "ImageGen.h"
#include "SoundGen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testkit::loader {

constexpr uint32_t Background = 0xFF203048; // the loading screen's picture
constexpr uint32_t BarColor = 0xFF40D020;   // the busy bar
constexpr int BarWidth = 240;
constexpr int BarHeight = 12;
constexpr uint32_t PageColor = 0xFFC08020; // the comics page
constexpr int ManyCount = 40;

// What the hooks saw; the loading thread and the test share it.
struct Record {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> files;
    std::vector<uint32_t> sleeps;
    int64_t msPerFile = 0;     // pinned time a file takes
    bool slowFiles = false;    // each file also takes a real millisecond
    bool fileGate = false;     // hold the loader in the load hook
    size_t sleepGateAt = 0;    // hold the loader at this many sleeps (0: never)

    void Reset()
    {
        std::lock_guard lock(mutex);
        files.clear();
        sleeps.clear();
        msPerFile = 0;
        slowFiles = false;
        fileGate = false;
        sleepGateAt = 0;
    }
    void OpenGates()
    {
        std::lock_guard lock(mutex);
        fileGate = false;
        sleepGateAt = 0;
        changed.notify_all();
    }
    std::vector<std::string> Files()
    {
        std::lock_guard lock(mutex);
        return files;
    }
    // Waits until the hook has seen that many files (or sleeps).
    void WaitForFiles(size_t n)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return files.size() >= n; });
    }
    void WaitForSleeps(size_t n)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return sleeps.size() >= n; });
    }
};

inline Record g_record;

inline void LoadHook(std::string& file)
{
    int64_t ms;
    bool slow;
    {
        std::unique_lock lock(g_record.mutex);
        g_record.files.push_back(file);
        g_record.changed.notify_all();
        g_record.changed.wait(lock, [] { return !g_record.fileGate; });
        ms = g_record.msPerFile;
        slow = g_record.slowFiles;
    }
    plat::clock::Advance(ms * 1'000'000);
    if (slow)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

inline void SleepHook(uint32_t ms)
{
    std::unique_lock lock(g_record.mutex);
    g_record.sleeps.push_back(ms);
    g_record.changed.notify_all();
    g_record.changed.wait(lock, [] {
        return g_record.sleepGateAt == 0 || g_record.sleeps.size() < g_record.sleepGateAt;
    });
}

inline void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline void WriteText(const std::filesystem::path& p, const std::string& text)
{
    WriteBytes(p, std::vector<uint8_t>(text.begin(), text.end()));
}

class CResLoaderTest : public ::testing::Test {
public:
    // The game folder is made once: the sample's text files, its generated
    // pictures and sounds, the loading screen's own pictures and a comics page.
    static void SetUpTestSuite()
    {
        s_root = std::filesystem::temp_directory_path() / ("umbr_loader_" + std::to_string(getpid()));
        std::filesystem::remove_all(s_root);
        std::filesystem::create_directories(s_root);
        const std::filesystem::path data = s_root / "GameData";
        std::filesystem::copy(std::filesystem::path(UMBR_SOURCE_DIR) / "data/sample/GameData", data,
                              std::filesystem::copy_options::recursive);
        ASSERT_TRUE(imagegen::WriteSampleImages(data.string()));
        ASSERT_TRUE(soundgen::WriteSampleSounds(data.string()));
        // Lists the sample may not hold yet: the generated pictures and sounds.
        if (!std::filesystem::exists(data / "Images/_images.list"))
            WriteText(data / "Images/_images.list", "Samples/shapes.png 4444 8888\nSamples/landscape.jpg 0565 0888\n"
                                                    "Samples/badge.jng 4444 8888\nSamples/tiles.bmp 0565 0888\n");
        if (!std::filesystem::exists(data / "Sounds/_sounds.list"))
            WriteText(data / "Sounds/_sounds.list", "click.ogg {}\npickup.ogg {}\nwrong.ogg {}\n");

        // The loading screen's pictures, plain colours that read back exactly.
        const std::filesystem::path screen = data / "Images/LoadingScreen";
        WriteBytes(screen / "loading_bg.png", imagegen::EncodePng(imagegen::Blank(1024, 768, Background)));
        WriteBytes(screen / "logo.png", imagegen::EncodePng(imagegen::Badge(256, 96)));
        WriteBytes(screen / "progress_bar.png", imagegen::EncodePng(imagegen::Blank(BarWidth, BarHeight, BarColor)));
        WriteBytes(screen / "button.png", imagegen::EncodePng(imagegen::Tiles(96, 128)));
        WriteText(screen / "_images.list", "loading_bg.png 0565 8888\nlogo.png 4444 8888\n"
                                           "progress_bar.png 4444 8888\nbutton.png 4444 8888\n");
        // Comics page "page1": picture, voice of 3 s and subtitles in two blocks.
        WriteBytes(screen / "page1.xpg", imagegen::EncodePng(imagegen::Blank(1024, 768, PageColor)));
        WriteText(screen / "page1.srt", "$\n00:00:00,000 --> 00:00:01,000\nFirst block\n"
                                        "$+\n00:00:01,000 --> 00:00:02,000\nFirst block, more\n"
                                        "$\n00:00:02,000 --> 00:00:03,000\nSecond block\n");
        WriteBytes(data / "Comics/page1.ogg", soundgen::EncodeOgg(soundgen::Tone(440.0, 3.0)));
        // Many small pictures: with a pinned cost per file, one per load step.
        std::string many;
        for (int i = 0; i < ManyCount; ++i) {
            const std::string name = "p" + std::to_string(100 + i) + ".png";
            WriteBytes(data / "Images/Many" / name, imagegen::EncodePng(imagegen::Blank(4, 4, 0xFF000000u + i)));
            many += name + " 4444 8888\n";
        }
        WriteText(data / "Images/Many/_images.list", many);
        // A page with a picture only.
        WriteBytes(screen / "silent.xpg", imagegen::EncodePng(imagegen::Blank(64, 64, PageColor)));
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        std::filesystem::remove_all(s_root, ec);
    }

protected:
    void SetUp() override
    {
        g_record.Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_log.emplace((s_root / (std::string(info->test_suite_name()) + "_" + info->name() + ".log")).string());
        plat::clock::Pin(1'000'000'000);
        a_srand(1);
        plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
        aSound::GetEngine().Shutdown();

        graph = std::make_unique<aGraphServer>(1024, 768, false, false, false, "test", 0, false, true);
        app = std::make_unique<aApplication>();
        app->SetInputServer(std::make_unique<aInputServer>());
        aFileServer* files = app->GetFileServer();
        files->setAssign("gamedata", (s_root / "GameData").string() + "/");
        for (const char* name : {"images", "sounds", "music", "particles", "cursors", "gui"}) {
            std::string folder = name;
            folder[0] = static_cast<char>(std::toupper(folder[0]));
            files->setAssign(name, "gamedata:" + (folder == "Gui" ? std::string("GUI") : folder) + "/");
        }
        files->setAssign("language", "gamedata:Language/English/");
        files->setAssign("fonts", "language:Fonts/");
        files->setAssign("comics", "gamedata:Comics/");

        hub = std::make_unique<CResManager>();
        hub->SetLoadHook(&LoadHook);
        gui = std::make_unique<GUI::Server>(hub->GetImageManager(), hub->GetSoundManager());
        loader = std::make_unique<CResLoader>();
    }
    void TearDown() override
    {
        g_record.OpenGates();
        plat::clock::SetSleepHook(nullptr);
        loader.reset(); // stops and joins its thread before the hub goes
        gui.reset();
        hub.reset();
        app.reset();
        graph.reset();
        aSound::GetEngine().Shutdown();
        m_log.reset();
        plat::clock::Unpin();
    }

    // The start-up lists in the game's order; the image lists (rows of list
    // and group) are the game's own, handed in by its tests.
    template <class ImageLists>
    void QueueStartupLists(const ImageLists& images)
    {
        hub->ClearAllTasks();
        for (const auto& row : images)
            Queue(*hub->GetImageManager(), row.list, row.group, "", expectedImages);
        Queue(*hub->GetParticlesManager(), "particles:_particles.list", "", "", ignored);
        Queue(*hub->GetSoundManager(), "sounds:_sounds.list", "", "~SFX~", expectedSounds);
        Queue(*hub->GetCursorManager(), "cursors:_cursors.list", "Cursors", "", ignored);
        if (app->GetFileServer()->fileExists("cursors:_cursors.ini", true))
            hub->LoadCursorsOptions("cursors:_cursors.ini");
        Queue(*hub->GetMusicManager(), "music:playlist.txt", "", "", expectedMusic);
    }
    // Queues a list that exists and notes the file of each of its lines.
    void Queue(aBaseManager& manager, const std::string& list, const std::string& group, const std::string& extra,
               std::vector<std::string>& expected)
    {
        if (!app->GetFileServer()->fileExists(list, true))
            return;
        std::vector<std::string> paths;
        manager.GetListFiles(list, paths);
        const std::string disk = app->GetFileServer()->manglePath(list);
        const size_t folder = disk.find_last_of('/') + 1;
        for (const std::string& path : paths)
            expected.push_back(path.substr(folder));
        manager.AddListToTask(list, group, extra);
    }
    std::vector<std::string> Expected() const
    {
        std::vector<std::string> all = expectedMusic;
        all.insert(all.end(), expectedImages.begin(), expectedImages.end());
        all.insert(all.end(), expectedSounds.begin(), expectedSounds.end());
        return all;
    }

    GUI::Widget* Widget(const std::string& name) { return gui->GetRoot()->FindChild(name, true); }
    bool Visible(const std::string& name)
    {
        GUI::Widget* w = Widget(name);
        return w && w->IsVisible(true);
    }
    void Click(const std::string& name)
    {
        GUI::Widget* w = Widget(name);
        ASSERT_NE(w, nullptr) << name;
        GUI::MouseEventArgs args(w);
        w->LaunchEvent("Click", args);
    }
    void Frame()
    {
        graph->setClearColor(0xFF000000);
        ASSERT_TRUE(graph->beginScene());
        loader->Draw();
        graph->endScene();
    }
    uint32_t Pixel(int x, int y) const { return graph->getDevice()->BackBuffer()->TexelAt(x, y); }
    // Plays the mixer on by that many milliseconds.
    void Play(int ms)
    {
        plat::snd::System* system = aSound::GetEngine().GetSystem();
        ASSERT_NE(system, nullptr);
        int rate = 0;
        (void)system->getOutputRate(rate);
        (void)system->Advance(int64_t(ms) * rate / 1000);
    }
    std::vector<std::string> LogLines() const { return m_log->Lines(); }

    static inline std::filesystem::path s_root;
    std::optional<testkit::LogCapture> m_log;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    std::unique_ptr<CResManager> hub;
    std::unique_ptr<GUI::Server> gui;
    std::unique_ptr<CResLoader> loader;
    std::vector<std::string> expectedMusic, expectedImages, expectedSounds, ignored;
};

inline uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// Each channel of `color` drawn at `alpha` over black.
inline void ExpectFaded(uint32_t pixel, uint32_t color, float alpha)
{
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(int(Channel(pixel, shift)), int(std::lround(Channel(color, shift) * alpha)), 2)
            << std::hex << pixel << " shift " << std::dec << shift;
}

} // namespace testkit::loader
