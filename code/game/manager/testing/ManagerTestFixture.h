#pragma once
// The frame state machine's and the menus' tests: the application with its
// input server, a headless graphics server of the game's size, the sound
// engine on the manual output, the resource hub, the settings, the profiles
// and the GUI server, over a game folder the test writes (roots as the game
// assigns them, below a private folder; "home:" is the program's folder).
#include "game/manager/testing/GameTestSupport.h"
#include "game/shell/CGameIni.h"
#include "game/shell/GameRoots.h"
#include "game/shell/Profile.h"
#include "game/shell/ProfilesManager.h"
#include "platform/audio/System.h"
#include "platform/core/Clock.h"
#include "platform/window/Events.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"
#include "platform/input/Inject.h"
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
#include "umbr/util/aRandom.h"
#include "umbr/video/aVideoDeviceTexture.h"
#include "umbr/video/aVideoFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace testkit::game {

// An application whose full-screen switch can be forbidden.
class TestApplication : public aApplication {
public:
    bool canToggle = true;
    int resets = 0;
    bool CanToggleFullscreen() override { return canToggle; }
    void OnDeviceLost() override { ++resets; }
};

class ManagerTest : public ::testing::Test {
protected:
    Sandbox box;
    testkit::LogCapture log{(box.root / "umbr.log").string()};
    std::filesystem::path data; // the folder the roots point into
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<TestApplication> app;
    aInputServer* input = nullptr;
    std::unique_ptr<CGameIni> settings;
    std::unique_ptr<CResManager> hub;
    std::unique_ptr<GUI::Server> gui;
    std::unique_ptr<ProfilesManager> profiles;

    // Where the roots point: a folder the test fills, unless a test takes another.
    virtual std::filesystem::path DataFolder() const { return box.root / "data"; }

    void SetUp() override
    {
        data = DataFolder();
        plat::clock::Pin(1'000'000'000);
        a_srand(1);
        plat::events::Reset();
        plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
        aSound::GetEngine().Shutdown();
        g_profile = Profile();
        Profile::SetApplication("VornTest", "Lumvane Test");

        graph = std::make_unique<aGraphServer>(1024, 768, false, false, true, "test", 0, false, true);
        aVideoFrame::SetTextureFactory([this](uint32_t w, uint32_t h) -> std::unique_ptr<aVideoTexture> {
            return std::make_unique<aVideoDeviceTexture>(*graph->getDevice(), w, h);
        });
        app = std::make_unique<TestApplication>();
        auto server = std::make_unique<aInputServer>();
        input = server.get();
        app->SetInputServer(std::move(server));
        AssignRoots();
        std::filesystem::create_directories(box.root / "sandbox/data/Lumvane Test/VornTest");
        settings = std::make_unique<CGameIni>();
        settings->SplashScrEnabled = false;
    }
    void TearDown() override
    {
        DropServers();
        profiles.reset();
        settings.reset();
        app.reset();
        aVideoFrame::SetTextureFactory(nullptr);
        graph.reset();
        aSound::GetEngine().Shutdown();
        plat::events::Reset();
        plat::clock::Unpin();
        Profile::SetApplication("Vorn", "Lumvane Games");
        g_profile = Profile();
    }
    // The hub, the GUI server and the profiles manager (the game manager needs them first).
    void MakeServers()
    {
        hub = std::make_unique<CResManager>();
        gui = std::make_unique<GUI::Server>(hub->GetImageManager(), hub->GetSoundManager());
        profiles = std::make_unique<ProfilesManager>();
        profiles->Load();
    }
    virtual void DropServers()
    {
        gui.reset();
        hub.reset();
    }
    void AssignRoots() { AssignGameRoots(*app->GetFileServer(), data.string() + "/GameData/", "English"); }
    void WriteData(const std::string& relative, const std::string& text) { WriteText(data / relative, text); }
    void WriteData(const std::string& relative, const std::vector<uint8_t>& bytes)
    {
        WriteText(data / relative, std::string(bytes.begin(), bytes.end()));
    }
    std::vector<std::string> Log() const { return log.Lines(); }

    // Input of one frame, fed as the event pump would, then sampled.
    void MoveTo(int x, int y) { plat::input::inject::MouseMove(x, y); }
    void Button(bool down) { plat::input::inject::MouseButton(0, down); }
    // One frame: the input sampled, the step, then the drawing (which puts
    // consumed result codes back to "shown").
    void Frame(const std::function<void()>& step, const std::function<void()>& render)
    {
        input->Update();
        step();
        if (graph->beginScene()) {
            render();
            graph->endScene();
        }
    }
    // A click at (x, y): a frame with the move, one with the press, then the
    // release sampled and stepped but not yet drawn (a result code is still
    // there for the caller to see).
    void Click(int x, int y, const std::function<void()>& step, const std::function<void()>& render)
    {
        MoveTo(x, y);
        Frame(step, render);
        Button(true);
        Frame(step, render);
        Button(false);
        input->Update();
        step();
    }
    void Render(const std::function<void()>& render)
    {
        if (graph->beginScene()) {
            render();
            graph->endScene();
        }
    }
    uint32_t Pixel(int x, int y) const { return graph->getDevice()->BackBuffer()->TexelAt(x, y) & 0xFFFFFF; }
};

} // namespace testkit::game
