#pragma once
// Shared by the investigation tests: the game's servers over a game folder the
// test writes, a rooms manager, a personages manager and one investigation
// initialised over them (without the dialog set unless a test builds one).
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/manager/testing/ManagerTestFixture.h"

#include "umbr/kernel/aLocaleServer.h"

#include <memory>
#include <string>

namespace investtest {

inline const std::string Base = "gamedata:_Investigations/";

class InvestigationTest : public testkit::game::ManagerTest {
protected:
    std::unique_ptr<CRoomsManager> rooms;
    std::unique_ptr<CPersonagesManager> personages;
    std::unique_ptr<CInvestigation> inv;

    void SetUp() override
    {
        ManagerTest::SetUp();
        g_profile.findAllMode = false;
    }
    void DropServers() override
    {
        inv.reset();
        rooms.reset();
        personages.reset();
        ManagerTest::DropServers();
    }
    // The servers and an initialised investigation without a dialog set.
    void Make()
    {
        MakeServers();
        rooms = std::make_unique<CRoomsManager>();
        personages = std::make_unique<CPersonagesManager>();
        rooms->SetContext(personages.get(), nullptr);
        inv = std::make_unique<CInvestigation>();
        inv->Init(nullptr, rooms.get(), personages.get());
    }
    // Runs the hub's queued loads to their end.
    void LoadQueued()
    {
        hub->BeginLoad();
        for (int i = 0; i < 10000 && !hub->IsLoadDone(); ++i)
            hub->LoadStep();
        ASSERT_TRUE(hub->IsLoadDone());
    }
    // A room "room.ini" of that size under _Locations/<sub>/<name>/.
    void WriteRoom(const std::string& sub, const std::string& name, int w, int h, const std::string& items = "")
    {
        WriteData("GameData/_Locations/" + sub + "/" + name + "/room.ini",
                  "[Room]\nClass = RoomBase\nRoomSize = " + std::to_string(w) + " " + std::to_string(h) + "\n");
        WriteData("GameData/_Locations/" + sub + "/" + name + "/items.ini", items);
    }
    // The investigation "Case": its settings and its room list.
    void WriteCase(const std::string& settings, const std::string& roomList = "")
    {
        WriteData("GameData/_Investigations/Case/_investigation.ini", settings);
        WriteData("GameData/_Investigations/Case/_rooms.list", roomList);
    }
    std::u16string Text(const std::string& id, const std::string& section = "Case")
    {
        const std::u16string* text = hub->GetLocaleServer()->FindString(id, section);
        return text ? *text : u"<none>";
    }
};

} // namespace investtest
