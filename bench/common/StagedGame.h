#pragma once
#include "game/SpyGame/Main/CSpyMain.h"
#include "game/manager/CGameManager.h"
#include "game/shell/CGameIni.h"
#include "game/shell/GameRoots.h"
#include "game/shell/ProfilesManager.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CResManager.h"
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

// The game on those servers, started at its splash: the resource hub (with
// the load hook, when given) and the menu's texts, the GUI, the profiles and
// the game manager with its CSpyMain; released in the application's order.
struct StagedSession {
    std::unique_ptr<CResManager> hub;
    std::unique_ptr<GUI::Server> gui;
    ProfilesManager profiles;
    CSpyMain* spy = nullptr;
    std::unique_ptr<CGameManager> manager;

    explicit StagedSession(CResManager::LoadHook hook = nullptr)
    {
        hub = std::make_unique<CResManager>();
        if (hook)
            hub->SetLoadHook(hook);
        hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
        hub->GetLocaleServer()->LoadFile("language:Text/Comics.txt", "");
        gui = std::make_unique<GUI::Server>(hub->GetImageManager(), hub->GetSoundManager());
        profiles.Load();
        CGameManager::Pieces pieces;
        auto game = std::make_unique<CSpyMain>();
        spy = game.get();
        pieces.game = std::move(game);
        manager = std::make_unique<CGameManager>(std::move(pieces));
        manager->StartSplash(profiles);
    }
    ~StagedSession()
    {
        manager.reset();
        gui.reset();
        hub.reset();
    }
    StagedSession(const StagedSession&) = delete;
    StagedSession& operator=(const StagedSession&) = delete;
};

} // namespace benchkit
