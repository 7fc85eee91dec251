#pragma once
// The headless room driver: the staged game's servers, the real in-game dialog
// set with its game panel, the personages of an investigation, and its rooms
// made and readied in the investigation's order (create, SetManager, Init,
// resources loaded, AfterLoadInit, Reset), then entered one at a time
// (SetPosition, Entry) and played with fixed-time frames and a scripted mouse,
// without the investigation itself. Inventory items are held and dropped on
// items, flag items read by key, and all rooms saved, reset and loaded back as
// a saved game holds them.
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

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <filesystem>
#include <map>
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
    // The mouse button: 2 pressed this frame, 3 held, 1 released, 0 up.
    void Press(int x, int y)
    {
        MoveTo(x, y);
        Button(true);
        Step();
    }
    void Release()
    {
        Button(false);
        Step();
    }
    // The message box's text, empty when it is not shown.
    std::u16string Message() { return dialogs->message.IsVisible() ? dialogs->message.GetLastText() : u""; }

    // The message box closed and stepped until it is gone.
    void CloseMessage()
    {
        dialogs->message.Hide();
        for (int i = 0; i < 200 && dialogs->message.IsVisible(); ++i)
            Step();
    }
    // Frames until the room's state is the one wanted (or the time is up).
    bool RunUntil(uint32_t state, float seconds)
    {
        for (float t = 0.f; t < seconds; t += FrameTime)
            if (Step() == state)
                return true;
        return false;
    }

    // The inventory item of that name taken from its slot onto the cursor,
    // drawn at the mouse plus the hot spot when one is given.
    CSpyItem* Hold(const std::string& name, std::shared_ptr<aVec2> hotspot = nullptr)
    {
        CSpyItem* item = Inventory().FindItem(name);
        EXPECT_NE(item, nullptr) << name;
        if (!item)
            return nullptr;
        const aVec2 at = item->GetPosition();
        EXPECT_EQ(Inventory().TakeFromSlot(int(at.x) + item->GetWidth() / 2, int(at.y) + item->GetHeight() / 2), item)
            << name;
        room->SetItemOnCursor(item, nullptr, std::move(hotspot), false);
        return item;
    }
    // The inventory of the personage.
    CInventory& Inventory() { return mira->GetInventory(); }
    // The carried inventory item dropped (a press and its release) on the
    // middle of a named item of the current room.
    uint32_t DropOn(const std::string& carried, const std::string& target)
    {
        if (!Hold(carried))
            return room ? room->GetState() : 0;
        return ClickOn(target);
    }
    // A thing of the room taken up by a click and put down by a click on another.
    void Carry(const std::string& from, const std::string& to)
    {
        SCOPED_TRACE(from + " to " + to);
        ClickOn(from);
        EXPECT_NE(room->GetItemOnCursor(), nullptr);
        ClickOn(to);
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        CloseMessage();
    }
    // A flag item by its key ("Room:ITEM"): null when the room or item is missing.
    CSpyItem* Flag(const std::string& key) { return rooms->GetItemByFullName(key); }
    bool FlagVisible(const std::string& key)
    {
        CSpyItem* item = Flag(key);
        return item && item->IsVisible();
    }

    // Every room saved through the rooms manager into memory, as a saved game holds them.
    std::shared_ptr<aSerialize::aSerializeUnit> SaveRooms()
    {
        auto unit = std::make_shared<aSerialize::aSerializeUnit>();
        unit->BeginSave(true);
        rooms->SerializeRooms(*unit);
        unit->End();
        return unit;
    }
    // What the investigation's reset does before a load: the personages and
    // every room reset, nothing entered.
    void ResetGame()
    {
        if (room && room->IsActive())
            room->Leave();
        room = nullptr;
        personages->Reset(false);
        for (const auto& [name, each] : rooms->GetRooms()) {
            each->Reset();
            each->SetPosition(aVec2(0.f, 0.f), nullptr);
        }
    }
    // The saved rooms read back over the reset ones.
    void LoadRooms(aSerialize::aSerializeUnit& unit)
    {
        unit.BeginLoad();
        rooms->SerializeRooms(unit);
        unit.End();
    }
    // One room's block as a saved game holds it (its node in load mode, so
    // its data and children can be read back).
    std::shared_ptr<aSerialize::aSerializeUnit> RoomBlock(const std::string& name)
    {
        CRoomBase* saved = rooms->GetRoom(name);
        EXPECT_NE(saved, nullptr) << name;
        if (!saved)
            return nullptr;
        auto unit = std::make_shared<aSerialize::aSerializeUnit>();
        unit->BeginSave(true);
        aSerialize::SerializeEntity(*unit, *saved);
        unit->End();
        blocks.push_back(unit);
        unit->BeginLoad();
        return unit->BeginChild(saved->entityName, 0);
    }

    std::unique_ptr<CInGameDialogs> dialogs;
    std::unique_ptr<CRoomsManager> rooms;
    std::unique_ptr<CPersonagesManager> personages;
    CPersonage* mira = nullptr;
    CRoomBase* room = nullptr;
    std::vector<std::shared_ptr<aSerialize::aSerializeUnit>> blocks; // roots of RoomBlock
};

// The room driver opened on the staged sample investigation "1.Demo";
// skipped when the game is not staged.
class DemoDriver : public RoomDriver {
protected:
    void SetUp() override
    {
        RoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        Open(Demo);
    }
};

// A room the test writes: its class, its data folder's files (room.ini,
// items.ini ...), its text folder's (objects.ini, layouts.list, room.txt ...)
// and those of the investigation's folder for it (items_ext.ini,
// room_ext.ini). The inventory room's items and layouts are written too.
struct WrittenRoom {
    std::string name = "Puzzle";
    std::string folder = "Puzzles";
    std::map<std::string, std::string> data;
    std::map<std::string, std::string> text;
    std::map<std::string, std::string> investigation;
    std::string inventoryItems; // items_ext.ini of the inventory room
    std::string inventoryLayouts;
};

// The room driver over a game folder the test writes: the staged sample's
// layouts, pictures, fonts and sounds linked in, the investigation "Test"
// with the one personage Mira and the written room beside the inventory.
class WrittenRoomDriver : public RoomDriver {
protected:
    static inline const std::string Test = "gamedata:_Investigations/Test/";

    std::filesystem::path DataFolder() const override { return box.root / "data"; }
    static std::filesystem::path StagedFolder() { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }
    bool Staged() const
    {
        return std::filesystem::exists(StagedFolder() / "GameData/Language/English/GUI/index.agui") &&
               std::filesystem::exists(StagedFolder() / "GameData/Images/star.png");
    }

    // The room written and the game opened on it; Enter makes it current.
    void OpenWritten(const WrittenRoom& layout)
    {
        written = layout;
        namespace fs = std::filesystem;
        const std::string sub = "_Locations/" + layout.folder + "/" + layout.name + "/";
        const std::vector<std::string> own = {"GameData/_Investigations/Test/", "GameData/" + sub,
                                              "GameData/Language/English/" + sub,
                                              "GameData/_Locations/Global/Inventory/",
                                              "GameData/Language/English/_Locations/Global/Inventory/"};
        Mirror(StagedFolder(), data, "", own);
        WriteData("GameData/_Investigations/Test/_investigation.ini",
                  "[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n");
        WriteData("GameData/_Investigations/Test/_rooms.list", layout.name + "\n");
        WriteData("GameData/_Investigations/Test/" + layout.name + "/.keep", "");
        for (const auto& [file, text] : layout.data)
            WriteData("GameData/" + sub + file, text);
        for (const auto& [file, text] : layout.text)
            WriteData("GameData/Language/English/" + sub + file, text);
        for (const auto& [file, text] : layout.investigation)
            WriteData("GameData/_Investigations/Test/" + layout.name + "/" + file, text);
        WriteData("GameData/_Locations/Global/Inventory/room.ini", "[Room]\nClass = Inventory\nRoomSize = 1024 100\n");
        WriteData("GameData/_Locations/Global/Inventory/items_ext.ini", layout.inventoryItems);
        WriteData("GameData/Language/English/_Locations/Global/Inventory/layouts.list", layout.inventoryLayouts);
        Open(Test);
    }

    // One control's block saved and read back into another built alike.
    template <typename Control>
    void SaveInto(Control& from, Control& into)
    {
        aSerialize::aSerializeUnit unit;
        unit.BeginSave(true);
        aSerialize::SerializeChild(unit, from);
        unit.End();
        unit.BeginLoad();
        aSerialize::SerializeChild(unit, into);
        unit.End();
    }

    // A file of the written game, never written through a link into the
    // staged game (a folder linked by an earlier OpenWritten of the same test).
    void WriteData(const std::string& relative, const std::string& text) { WriteOwn(relative, text); }
    void WriteData(const std::string& relative, const std::vector<uint8_t>& bytes)
    {
        WriteOwn(relative, std::string(bytes.begin(), bytes.end()));
    }

    // The written room opened and entered as its class.
    template <class RoomClass>
    RoomClass& PlayWritten(const WrittenRoom& layout)
    {
        OpenWritten(layout);
        auto* played = dynamic_cast<RoomClass*>(&Enter(layout.name));
        EXPECT_NE(played, nullptr) << layout.name;
        return *played;
    }

    // A room beside the written one holding only a hidden flag item, so that
    // the flag's key ("Room:ITEM") reads; made, loaded and reset.
    void WriteFlagRoom(const std::string& name, const std::string& item)
    {
        WriteOwn("GameData/_Locations/Rooms/" + name + "/room.ini", "[Room]\nClass = RoomBase\nRoomSize = 100 100\n");
        WriteOwn("GameData/_Investigations/Test/" + name + "/items_ext.ini",
                 "[" + item + "]\nObject = flag\nVisible = 0\n");
        WriteOwn("GameData/Language/English/_Locations/Rooms/" + name + "/layouts.list",
                 "@flag {X=0, Y=0, Width=8, Height=8}\n");
        ASSERT_TRUE(rooms->AddRoom(name, Test + name + "/", nullptr));
        LoadQueued();
        ASSERT_TRUE(rooms->AfterLoadInitRoom(name, 0, 0));
        rooms->GetRoom(name)->Reset();
    }

    // The current room's block saved through the archive.
    std::shared_ptr<aSerialize::aSerializeUnit> SaveRoom()
    {
        auto unit = std::make_shared<aSerialize::aSerializeUnit>();
        unit->BeginSave(true);
        room->Serialize(*unit, 0);
        unit->End();
        return unit;
    }
    // The current room's block as the base room alone writes it.
    std::shared_ptr<aSerialize::aSerializeUnit> SaveBaseRoom()
    {
        auto unit = std::make_shared<aSerialize::aSerializeUnit>();
        unit->BeginSave(true);
        room->CRoomBase::Serialize(*unit, 0);
        unit->End();
        return unit;
    }
    // A class that does not override Serialize saves the base room's block
    // straight in its unit.
    void ExpectBaseBlockAlone()
    {
        std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
        std::shared_ptr<aSerialize::aSerializeUnit> base = SaveBaseRoom();
        EXPECT_EQ(unit->GetData(), base->GetData());
        EXPECT_EQ(unit->GetUnnamedCount(), base->GetUnnamedCount());
        EXPECT_EQ(unit->GetNamedCount(), base->GetNamedCount());
    }
    // The room made again from its data (as a game being loaded makes it:
    // reset and placed), then the block read into it.
    CRoomBase& LoadRoom(aSerialize::aSerializeUnit& unit)
    {
        const std::string name = room->GetName();
        room = nullptr;
        EXPECT_TRUE(rooms->AddRoom(name, Test + name + "/", nullptr));
        LoadQueued();
        EXPECT_TRUE(rooms->AfterLoadInitRoom(name, 0, 0));
        room = rooms->GetRoom(name);
        room->Reset();
        room->SetPosition(aVec2(0.f, 0.f), nullptr);
        unit.BeginLoad();
        room->Serialize(unit, 0);
        unit.End();
        return *room;
    }

    WrittenRoom written;

private:
    // A file of the written game, never written through a link into the
    // staged game: each linked folder on its way becomes a folder of links
    // to its entries, and a linked file is replaced.
    void WriteOwn(const std::string& relative, const std::string& text)
    {
        namespace fs = std::filesystem;
        fs::path at = data;
        for (const fs::path& part : fs::path(relative).parent_path()) {
            at /= part;
            if (!fs::is_symlink(at))
                continue;
            const fs::path target = fs::read_symlink(at);
            fs::remove(at);
            fs::create_directories(at);
            for (const fs::directory_entry& entry : fs::directory_iterator(target))
                fs::create_symlink(entry.path(), at / entry.path().filename());
        }
        if (fs::is_symlink(data / relative))
            fs::remove(data / relative);
        ManagerTest::WriteData(relative, text);
    }

    // Links every entry of from into to, except the folders on the way to an
    // own path, which are made and walked.
    static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& rel,
                       const std::vector<std::string>& own)
    {
        namespace fs = std::filesystem;
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const std::string child = rel + entry.path().filename().string() + "/";
            bool walk = false, mine = false;
            for (const std::string& path : own) {
                walk = walk || (path.starts_with(child) && path != child);
                mine = mine || path == child;
            }
            if (mine || fs::exists(fs::symlink_status(to / entry.path().filename())))
                continue;
            if (walk && entry.is_directory())
                Mirror(entry.path(), to / entry.path().filename(), child, own);
            else
                fs::create_symlink(entry.path(), to / entry.path().filename());
        }
    }
};

// The room driver on the staged sample investigation 1.Demo, opened with its
// log cleared; the written room's helpers (Hold, Press, Message ...) serve it.
class DemoRoomDriver : public WrittenRoomDriver {
protected:
    std::filesystem::path DataFolder() const override { return StagedFolder(); }
    void SetUp() override
    {
        RoomDriver::SetUp();
        if (!RoomDriver::Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        Open(Demo);
        log.Clear();
    }
};

} // namespace roomtest
