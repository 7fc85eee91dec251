#pragma once
// The headless room driver: the staged game's servers, the real in-game dialog
// set with its game panel, the personages of an investigation, and its rooms
// made and readied in the investigation's order (create, SetManager, Init,
// resources loaded, AfterLoadInit, Reset), then entered one at a time
// (SetPosition, Entry) and played with fixed-time frames and a scripted mouse,
// without the investigation itself.
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/manager/testing/ManagerTestFixture.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/resources/aCursorManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aParticlesManager.h"
#include "umbr/resources/aSoundManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace roomtest {

class RoomDriver : public testkit::game::ManagerTest {
protected:
    static constexpr float FrameTime = 0.02f;
    static inline const std::string Demo = "gamedata:_Investigations/1.Demo/";
    static inline const std::string InventoryFolder = "gamedata:_Locations/Global/Inventory/";

    std::filesystem::path DataFolder() const override { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }

    // False when the game is not staged.
    bool Staged() const
    {
        return std::filesystem::exists(data / "GameData/_Investigations/1.Demo/_rooms.list") &&
               std::filesystem::exists(data / "GameData/Images/star.png") &&
               std::filesystem::exists(data / "GameData/Language/English/GUI/index.agui");
    }

    // The start-up resources, the GUI with the dialog set, the personages of
    // the investigation and its rooms (with the inventory room), all reset.
    void Open(const std::string& investigation)
    {
        MakeServers();
        hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
        for (const auto& [list, group] : std::vector<std::pair<std::string, std::string>>{
                 {"images:Particles/_images.list", "Particles"},
                 {"images:_images.list", ""},
                 {"images:InGame/_images.list", ""},
                 {"images:GamePanel/_images.list", "GamePanel"},
                 {"images:Menu/_images.list", "Menu"},
                 {"images:LoadingScreen/_images.list", "LoadingScreen"}})
            hub->GetImageManager()->AddListToTask(list, group, "");
        hub->GetParticlesManager()->AddListToTask("particles:_particles.list", "", "");
        hub->GetSoundManager()->AddListToTask("sounds:_sounds.list", "", "~SFX~");
        hub->GetCursorManager()->AddListToTask("cursors:_cursors.list", "Cursors", "");
        hub->LoadCursorsOptions("cursors:_cursors.ini");
        LoadQueued();
        ASSERT_TRUE(gui->Load("gui:index.agui"));
        gui->InitializeWidgets();
        dialogs = std::make_unique<CInGameDialogs>();
        dialogs->OneTimeInit();
        dialogs->panel.Show();

        rooms = std::make_unique<CRoomsManager>();
        personages = std::make_unique<CPersonagesManager>();
        rooms->SetContext(personages.get(), dialogs.get());
        aStringList& list = rooms->LoadRoomList(investigation);
        std::vector<std::string> names;
        for (; !list.IsEnd(); list.Next())
            names.push_back(list.GetCurrent());
        for (const std::string& name : names)
            ASSERT_TRUE(rooms->AddRoom(name, investigation + name + "/", nullptr)) << name;
        ASSERT_TRUE(rooms->AddRoom("Inventory", InventoryFolder, nullptr));
        LoadQueued();
        rooms->AfterLoadInitRooms(investigation, 0, 0);
        ASSERT_TRUE(rooms->AfterLoadInitRoom("Inventory", 0, 0));

        ASSERT_TRUE(personages->CreatePersonages(aOptionsFile(investigation + "_investigation.ini"), dialogs.get(),
                                                 rooms.get()));
        personages->LoadAiForAllPersonages(investigation + "GlobalMap.AI/", "GlobalMap");
        personages->LoadPersonagesAi(investigation, "1.Demo");
        a_srand(1);
        personages->Reset(false);
        for (const auto& [name, room] : rooms->GetRooms())
            room->Reset();
        mira = personages->GetCurrentPersonage();
        ASSERT_NE(mira, nullptr);
        dialogs->panel.SetPersonage(mira);
    }
    void DropServers() override
    {
        room = nullptr;
        rooms.reset();
        personages.reset();
        dialogs.reset();
        ManagerTest::DropServers();
    }
    void LoadQueued()
    {
        hub->BeginLoad();
        for (int i = 0; i < 5000 && !hub->IsLoadDone(); ++i)
            hub->LoadStep();
        ASSERT_TRUE(hub->IsLoadDone());
        hub->ClearAllTasks();
    }

    // The room becomes current: placed as the investigation places it (rooms
    // up to 630 pixels high centred in the upper 630), then entered.
    CRoomBase& Enter(const std::string& name)
    {
        if (room && room->IsActive())
            room->Leave();
        room = rooms->GetRoom(name);
        EXPECT_NE(room, nullptr) << name;
        const aVec2 size(room->GetScaledWidth(), room->GetScaledHeight());
        room->SetPosition(aVec2(float(int(1024 - size.x) / 2), float(int(630 - size.y) / 2)), nullptr);
        room->Entry(nullptr);
        return *room;
    }
    CSpyItem& Item(const std::string& name)
    {
        CSpyItem* item = room->FindItem(name);
        EXPECT_NE(item, nullptr) << name;
        return *item;
    }
    // A screen point on the middle of an item.
    std::pair<int, int> On(const std::string& name)
    {
        CSpyItem& item = Item(name);
        const aVec2 at = item.GetPosition();
        return {int(at.x) + item.GetWidth() / 2, int(at.y) + item.GetHeight() / 2};
    }

    // One frame: the mouse sampled, the dialog set and the room stepped, then
    // everything drawn in the investigation's order.
    uint32_t Step()
    {
        input->Update();
        room->ResumeDeferredClick();
        dialogs->Update(FrameTime, room->GetItemOnCursor(), true);
        const uint32_t state = room->Update(FrameTime, false);
        if (graph->beginScene()) {
            room->Render();
            dialogs->Render(true);
            room->RenderItemOnCursor();
            room->RenderOverInterface();
            graph->endScene();
        }
        plat::clock::Advance(int64_t(FrameTime * 1e9));
        return state;
    }
    uint32_t At(int x, int y)
    {
        MoveTo(x, y);
        return Step();
    }
    // A press and its release at a point; the state of the press frame.
    uint32_t ClickAt(int x, int y)
    {
        MoveTo(x, y);
        Button(true);
        const uint32_t state = Step();
        Button(false);
        input->Update();
        return state;
    }
    uint32_t ClickOn(const std::string& item)
    {
        const auto [x, y] = On(item);
        return ClickAt(x, y);
    }
    // Frames until the room's state is the one wanted (or the time is up).
    bool RunUntil(uint32_t state, float seconds)
    {
        for (float t = 0.f; t < seconds; t += FrameTime)
            if (Step() == state)
                return true;
        return false;
    }

    std::unique_ptr<CInGameDialogs> dialogs;
    std::unique_ptr<CRoomsManager> rooms;
    std::unique_ptr<CPersonagesManager> personages;
    CPersonage* mira = nullptr;
    CRoomBase* room = nullptr;
};

} // namespace roomtest
