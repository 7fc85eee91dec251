#pragma once
// Shared by the fuzz targets of an investigation's files: the game's servers
// (headless graphics, the sound engine on the manual output, the resource
// hub, the GUI server, the profiles) over a game folder in a private temporary
// folder, and the small investigation "Case" of two rooms and a close-up,
// with the personage Mira. A target replaces one of its files and plays.
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Investigation/CInvestigation.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/shell/CGameIni.h"
#include "game/shell/GameRoots.h"
#include "game/shell/Profile.h"
#include "game/shell/ProfilesManager.h"

#include "platform/audio/System.h"
#include "platform/core/Clock.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace fuzz {

class CaseWorld {
public:
    static inline const std::string Base = "gamedata:_Investigations/";

    // The case's files by their path below GameData/.
    static std::map<std::string, std::string> CaseFiles()
    {
        std::map<std::string, std::string> files;
        files["_Investigations/Case/_investigation.ini"] =
            "[Main]\nStartRoom = Hall\n[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n";
        files["_Investigations/Case/_rooms.list"] = "Hall\nStudy\nDesk\nInventory\n";
        files["_Investigations/Case/_events.ini"] =
            "[ShowMessage]\nEventName = welcome\nLocation = Hall\nTextId = welcome\n"
            "[EventForItem]\nEventName = lamp\nShowItem = Hall:LAMP\n"
            "[InvestigationWin]\nEventName = win\nWinItemsList = Desk:BOX\n";
        files["_Investigations/Case/Hall/Mira.ai"] =
            "[ROOM]\nFirstEnter = mira_hall_first\n[DOOR]\nUseTo = ONESELF\n[LAMP]\nUseTo = ONESELF\n"
            "[KEY]\nUseTo = BOX\n";
        files["_Investigations/Case/Desk/Mira.ai"] = "[BOX]\nUseTo = ONESELF\n";
        Room(files, "Rooms", "Hall", "1024 630",
             {{"DOOR", "Class = Door\nUseRoom = Study\n"}, {"LAMP", ""}, {"KEY", "IsQuestItem = Inventory\n"},
              {"DESK", "Class = ZoomRoom\nUseRoom = Desk\n"}});
        Room(files, "Rooms", "Study", "1024 630", {{"BOOK", "IsISpyItem = 1\n"}, {"CHAIR", "IsISpyItem = 1\n"}});
        Room(files, "CloseUps", "Desk", "600 400", {{"BOX", ""}});
        Room(files, "Global", "Inventory", "1024 100", {{"KEY_INV", "IsQuestItem = Inventory\n"}});
        return files;
    }

    CaseWorld()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn_fuzz_XXXXXX").string();
        m_root = mkdtemp(pattern.data());
        for (const char* sub : {"home", "data", "config", "run"})
            std::filesystem::create_directories(m_root / "user" / sub);
        setenv("HOME", (m_root / "user/home").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "user/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root / "user/config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_root / "user/run").c_str(), 1);
        const char* log = std::getenv("FUZZ_LOG");
        aLogFile::Open(log ? log : "/dev/null", false);

        plat::clock::Pin(1'000'000'000);
        a_srand(1);
        plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
        g_profile = Profile();
        Profile::SetApplication("VornFuzz", "Lumvane Fuzz");
        m_graph = std::make_unique<aGraphServer>(1024, 768, false, false, true, "fuzz", 0, false, true);
        m_app = std::make_unique<aApplication>();
        m_app->SetInputServer(std::make_unique<aInputServer>());
        AssignRoots();
        std::filesystem::create_directories(m_root / "user/data/Lumvane Fuzz/VornFuzz");
        m_settings = std::make_unique<CGameIni>();
        m_settings->SplashScrEnabled = false;
        for (const auto& [path, text] : CaseFiles())
            WriteData(path, text);
        m_hub = std::make_unique<CResManager>();
        m_gui = std::make_unique<GUI::Server>(m_hub->GetImageManager(), m_hub->GetSoundManager());
        m_profiles = std::make_unique<ProfilesManager>();
        m_profiles->Load();
        MakeInvestigation();
    }
    ~CaseWorld()
    {
        m_inv.reset();
        m_rooms.reset();
        m_personages.reset();
        m_profiles.reset();
        m_gui.reset();
        m_hub.reset();
        m_settings.reset();
        m_app->DeleteInputServer();
        m_app.reset();
        m_graph.reset();
        aSound::GetEngine().Shutdown();
        aLogFile::Close();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    CaseWorld(const CaseWorld&) = delete;
    CaseWorld& operator=(const CaseWorld&) = delete;

    // A file below GameData/ written anew.
    void WriteData(const std::string& path, std::string_view text)
    {
        const std::filesystem::path file = m_root / "data/GameData" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    // A file named through the file server (such as the profile's save) written anew.
    static void WriteNamed(const std::string& name, std::string_view text)
    {
        const std::filesystem::path file = aFileServer::translate(name).path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }

    // The rooms and personages managers and an investigation over them, new.
    void MakeInvestigation()
    {
        m_inv.reset();
        m_rooms = std::make_unique<CRoomsManager>();
        m_personages = std::make_unique<CPersonagesManager>();
        m_rooms->SetContext(m_personages.get(), nullptr);
        m_inv = std::make_unique<CInvestigation>();
        m_inv->Init(nullptr, m_rooms.get(), m_personages.get());
    }
    // "Case" loaded with the hub's queued loads run to their end, and created.
    void LoadAndCreate()
    {
        m_hub->ClearAllTasks();
        m_inv->Load(Base, "Case");
        m_hub->BeginLoad();
        for (int i = 0; i < 100000 && !m_hub->IsLoadDone(); ++i)
            m_hub->LoadStep();
        m_inv->Create();
    }
    // Frames of play, each drawn.
    void Frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i) {
            m_app->GetInputServer()->Update();
            m_inv->FrameMove(dt);
            if (m_graph->beginScene()) {
                m_inv->Render();
                m_graph->endScene();
            }
        }
    }
    // A new game of the case with one of its files replaced: loaded, created,
    // entered and played in the hall and in the close-up, then closed (the
    // file stays until the next run replaces it).
    void PlayWith(const std::string& path, std::string_view text)
    {
        WriteData(path, text);
        MakeInvestigation();
        LoadAndCreate();
        if (m_inv->GetState() >= CInvestigation::StateCreated) {
            m_inv->Reset(false);
            m_inv->Entry();
            Frames(3, 0.05f);
            m_inv->JumpToRoom("Desk", true, false);
            Frames(2, 0.05f);
            m_inv->GoBack();
            Frames(1, 0.05f);
        }
        Close();
    }
    // The investigation closed and its rooms dropped.
    void Close()
    {
        m_inv->Close();
        m_rooms->RemoveAllRooms();
    }

    CInvestigation& Inv() { return *m_inv; }
    CRoomsManager& Rooms() { return *m_rooms; }
    CPersonagesManager& Personages() { return *m_personages; }

private:
    using Items = std::initializer_list<std::pair<const char*, const char*>>;
    // A base room of plain drawn items (each 40 x 40, one beside the other).
    static void Room(std::map<std::string, std::string>& files, const std::string& sub, const std::string& name,
                     const std::string& size, Items items)
    {
        std::string ini, layouts;
        int x = 20;
        for (const auto& [item, keys] : items) {
            std::string object = item;
            for (char& c : object)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            ini += "[" + std::string(item) + "]\nObject = " + object + "\n" + keys;
            layouts += "@" + object + " {X=" + std::to_string(x) + ", Y=100, Width=40, Height=40}\n";
            x += 60;
        }
        files["_Locations/" + sub + "/" + name + "/room.ini"] = "[Room]\nClass = RoomBase\nRoomSize = " + size + "\n";
        files["_Locations/" + sub + "/" + name + "/items.ini"] = ini;
        files["Language/English/_Locations/" + sub + "/" + name + "/layouts.list"] = layouts;
    }
    void AssignRoots() { AssignGameRoots(*m_app->GetFileServer(), (m_root / "data/GameData").string() + "/", "English"); }

    std::filesystem::path m_root;
    std::unique_ptr<aGraphServer> m_graph;
    std::unique_ptr<aApplication> m_app;
    std::unique_ptr<CGameIni> m_settings;
    std::unique_ptr<CResManager> m_hub;
    std::unique_ptr<GUI::Server> m_gui;
    std::unique_ptr<ProfilesManager> m_profiles;
    std::unique_ptr<CRoomsManager> m_rooms;
    std::unique_ptr<CPersonagesManager> m_personages;
    std::unique_ptr<CInvestigation> m_inv;
};

} // namespace fuzz
