#pragma once
// Shared by the room tests: a private folder with the log, the clock pinned
// and random seeded, the graphics server, application, resource hub and game
// settings, the roots "gamedata", "language" and "ambients" below the folder,
// and the common sounds and click-mark picture a room takes.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/shell/CGameIni.h"
#include "game/shell/Profile.h"

#include "ImageGen.h"
#include "SoundGen.h"
#include "platform/core/Clock.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/util/aRandom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace roomtest {

using Names = std::vector<std::string>;

inline std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// One hotspot object of a layouts list: its item is the name in capitals.
inline std::string Hotspot(const std::string& name, int w, int h)
{
    return "@" + name + " {X=0, Y=0, Width=" + std::to_string(w) + ", Height=" + std::to_string(h) + "}\n";
}

class Fixture : public ::testing::Test {
protected:
    static constexpr const char* CommonSounds[] = {"object_click_good", "pick_quest_item",  "pick_item_on_cursor",
                                                   "found_clue",        "object_click_bad", "message_appear"};

    void SetUp() override
    {
        plat::clock::Pin(1'000'000'000);
        a_srand(1);
        g_profile.findAllMode = false;
        graph = std::make_unique<aGraphServer>(1024, 768, false, false, true, "test", 0, false, true);
        app = std::make_unique<aApplication>();
        hub = std::make_unique<CResManager>();
        settings = std::make_unique<CGameIni>();
        aFileServer* files = app->GetFileServer();
        files->setAssign("gamedata", Path("GameData/"));
        files->setAssign("language", Path("GameData/Language/English/"));
        files->setAssign("ambients", Path("GameData/Sounds/Ambient/"));
        log.Clear();
    }
    void TearDown() override
    {
        g_profile.findAllMode = false;
        settings.reset();
        hub.reset();
        app.reset();
        graph.reset();
        plat::clock::Unpin();
    }

    std::string Path(const std::string& relative) { return folder.dir.Path(relative); }
    void Write(const std::string& relative, const std::string& text) { folder.dir.Write(relative, text); }
    void Remove(const std::string& relative)
    {
        std::error_code ec;
        std::filesystem::remove_all(Path(relative), ec);
    }
    static std::string Wav() { return Bytes(soundgen::EncodeWav(soundgen::Constant(0.25f, 4410), false)); }

    // The common group's sounds and the click-mark picture.
    void LoadCommon()
    {
        for (const char* name : CommonSounds) {
            Write(std::string("common/") + name + ".wav", Wav());
            hub->GetSoundManager()->LoadFile(Path("common/"), std::string(name) + ".wav {Volume = 1}", "");
        }
        Write("common/bad_use_item.png", Bytes(imagegen::EncodePng(imagegen::Blank(4, 4, 0xFFFF0000))));
        hub->GetImageManager()->LoadFile(Path("common/"), "bad_use_item.png 8888 8888", "");
        log.Clear();
    }
    // Runs the hub's load to its end.
    void LoadAll()
    {
        hub->BeginLoad();
        for (int i = 0; i < 1000 && !hub->IsLoadDone(); ++i)
            hub->LoadStep();
        ASSERT_TRUE(hub->IsLoadDone());
        hub->ClearAllTasks();
    }

    testkit::LogFolder folder{"vorn_rooms_"};
    testkit::LogCapture& log = folder.log;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    std::unique_ptr<CResManager> hub;
    std::unique_ptr<CGameIni> settings;
};

} // namespace roomtest
