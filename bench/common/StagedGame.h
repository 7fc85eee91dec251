#pragma once
#include "game/shell/CGameIni.h"
#include "game/shell/GameRoots.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/sound/aSound.h"
#include "umbr/video/aVideoDeviceTexture.h"
#include "umbr/video/aVideoFrame.h"

#include <filesystem>
#include <memory>

namespace benchkit {

// The servers the game starts on, made as the application makes them, for
// the staged game at `game` (its roots assigned, its settings read, no
// splash screens); released in the application's order.
struct StagedGame {
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    CGameIni settings;

    explicit StagedGame(const std::filesystem::path& game)
    {
        graph = std::make_unique<aGraphServer>(1024, 768, false, false, true, "bench", 101, false, true);
        aVideoFrame::SetTextureFactory([server = graph.get()](uint32_t w, uint32_t h) -> std::unique_ptr<aVideoTexture> {
            return std::make_unique<aVideoDeviceTexture>(*server->getDevice(), w, h);
        });
        app = std::make_unique<aApplication>();
        AssignGameRoots(*app->GetFileServer(), (game / "GameData").string() + "/", "English");
        app->SetInputServer(std::make_unique<aInputServer>());
        settings.Load((game / "Game.ini").string());
        settings.SplashScrEnabled = false;
    }
    ~StagedGame()
    {
        app->DeleteInputServer();
        app.reset();
        aVideoFrame::SetTextureFactory(nullptr);
        graph.reset();
        aSound::GetEngine().Shutdown();
    }
    StagedGame(const StagedGame&) = delete;
    StagedGame& operator=(const StagedGame&) = delete;
};

} // namespace benchkit
