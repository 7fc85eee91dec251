#pragma once
// Shared by the task-drawing and personages-manager tests: the game's servers
// over a game folder the test writes (testkit::game::ManagerTest), and rooms
// of hotspot items written there, added to a rooms manager, loaded and
// initialised, with a personages manager over them.
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/manager/testing/ManagerTestFixture.h"

#include "umbr/kernel/aOptionsFile.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace pertest {

using Names = std::vector<std::string>;

// One hidden object of a test room: its item name, its DiffLevel and its
// hidden-object group (none when empty). A level below 0 makes a plain item.
struct Hidden {
    std::string name;
    int level = 1;
    std::string group = {};
};

class RoomsFixture : public testkit::game::ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        MakeServers();
        log.Clear();
    }
    void DropServers() override
    {
        manager.reset();
        rooms.reset();
        ManagerTest::DropServers();
    }
    std::string Path(const std::string& relative) const { return (data / relative).string(); }

    // A room of the given hidden objects (and, in "items_ext.ini", the quest ones).
    void Room(const std::string& name, const std::vector<Hidden>& hidden, const std::string& roomKeys = "",
              const std::string& itemsExt = "")
    {
        std::string items, layouts;
        for (const Hidden& h : hidden) {
            std::string object = h.name;
            for (char& c : object)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            layouts += "@" + object + " {X=0, Y=0, Width=10, Height=10}\n";
            if (h.level < 0)
                continue;
            items += "[" + h.name + "]\nObject = " + object + "\nDiffLevel = " + std::to_string(h.level) + "\n";
            if (!h.group.empty())
                items += "ISpyGroup = " + h.group + "\n";
        }
        const std::string folder = "GameData/_Locations/Rooms/" + name + "/";
        WriteData(folder + "room.ini", "[Room]\nClass = RoomBase\n" + roomKeys);
        if (!items.empty())
            WriteData(folder + "items.ini", items);
        WriteData("GameData/Language/English/_Locations/Rooms/" + name + "/layouts.list", layouts);
        if (!itemsExt.empty())
            WriteData("inv/" + name + "/items_ext.ini", itemsExt);
        roomNames.push_back(name);
    }
    // Adds, loads and initialises the rooms written so far; a manager over them.
    void Ready(const std::string& settingsText = "[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n")
    {
        rooms = std::make_unique<CRoomsManager>();
        manager = std::make_unique<CPersonagesManager>();
        rooms->SetContext(manager.get(), nullptr);
        for (const std::string& name : roomNames)
            ASSERT_TRUE(rooms->AddRoom(name, Path("inv/" + name + "/"), nullptr)) << name;
        hub->BeginLoad();
        for (int i = 0; i < 1000 && !hub->IsLoadDone(); ++i)
            hub->LoadStep();
        ASSERT_TRUE(hub->IsLoadDone());
        hub->ClearAllTasks();
        for (const std::string& name : roomNames)
            rooms->AfterLoadInitRoom(name, 0, 0);
        WriteData("inv/_investigation.ini", settingsText);
        manager->CreatePersonages(aOptionsFile(Path("inv/_investigation.ini")), nullptr, rooms.get());
        log.Clear();
    }

    // The display names of the tasks, "(hidden)" after a hidden one.
    static Names DisplayNames(const std::vector<TaskInfo>& tasks)
    {
        Names names;
        for (const TaskInfo& task : tasks)
            names.push_back(task.GetDisplayName() + (task.IsShown() ? "" : "(hidden)"));
        return names;
    }
    // Each class of the room's pool as "class:display names".
    Names Pool(const std::string& room)
    {
        Names out;
        if (const CPersonagesManager::ISpyPool* pool = manager->GetISpyPool(room))
            for (const auto& [level, tasks] : *pool) {
                std::string text = std::to_string(level) + ":";
                for (const TaskInfo& task : tasks)
                    text += (text.back() == ':' ? "" : ",") + task.GetDisplayName();
                out.push_back(text);
            }
        return out;
    }

    std::unique_ptr<CRoomsManager> rooms;
    std::unique_ptr<CPersonagesManager> manager;
    Names roomNames;
};

} // namespace pertest
