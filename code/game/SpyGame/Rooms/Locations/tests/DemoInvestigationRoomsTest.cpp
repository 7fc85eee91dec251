// The rooms of the sample investigation "1.Demo" and the global inventory room
// on the staged game folder: added from "_rooms.list", loaded through the
// resource hub, initialised with their items, texts, sounds and ambience;
// removed and added again.
#include "game/SpyGame/tests/RoomTestSupport.h"

#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gui/Server.h"
#include "umbr/resources/aParticlesManager.h"
#include "umbr/video/aVideoDeviceTexture.h"
#include "umbr/video/aVideoFrame.h"

#include "platform/gfx/Device.h"

#include <algorithm>
#include <map>

using namespace roomtest;

namespace {

// Takes the sample investigation's rooms and the inventory room through a full cycle of adding,
// loading, initialising, removing and adding again. The fixture maps the resource roots onto the
// staged folder and builds the GUI server before the rooms manager; AddDemo then runs the add,
// load, initialise and reset steps in that order. Small helpers flatten items and exits into
// strings so that whole lists can be compared. What the first load produced is kept and becomes
// the exact expectation for the second, and the shared log has to stay empty at each checkpoint.
const std::filesystem::path GameFolder = std::filesystem::path(UMBR_BINARY_DIR) / "game";
const std::string Demo = "gamedata:_Investigations/1.Demo/";
const std::string InventoryFolder = "gamedata:_Locations/Global/Inventory/";

class DemoInvestigationRoomsTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // A skip leaves SetUp here, before the GUI server and the rooms manager exist. TearDown
        // still runs, and its resets do nothing on the empty pointers.
        if (!std::filesystem::exists(GameFolder / "GameData/_Locations/Rooms/Study/Sounds/study_chime.ogg") ||
            !std::filesystem::exists(GameFolder / "GameData/_Investigations/1.Demo/_rooms.list"))
            GTEST_SKIP() << "needs the staged game (stage_game)";
        // The factory holds this and reads graph each time a texture is made, so it must not
        // outlive the fixture; TearDown clears it before the base class is torn down.
        aVideoFrame::SetTextureFactory([this](uint32_t w, uint32_t h) -> std::unique_ptr<aVideoTexture> {
            return std::make_unique<aVideoDeviceTexture>(*graph->getDevice(), w, h);
        });
        gui = std::make_unique<GUI::Server>(hub->GetImageManager(), hub->GetSoundManager());
        aFileServer* files = app->GetFileServer();
        files->setAssign("gamedata", (GameFolder / "GameData").string() + "/");
        // Roots are written in terms of each other, with a root listed after the one it builds on.
        // For example "ambients" is sounds:Ambient/, "sounds" is gamedata:Sounds/, so an ambient
        // file is found under GameData/Sounds/Ambient/ in the staged folder.
        const std::pair<const char*, const char*> roots[] = {
            {"images", "gamedata:Images/"},  {"particles", "gamedata:Particles/"},
            {"video", "gamedata:Video/"},    {"sounds", "gamedata:Sounds/"},
            {"ambients", "sounds:Ambient/"}, {"language", "gamedata:Language/English/"},
            {"fonts", "language:Fonts/"},    {"gui", "language:GUI/"},
            {"voices", "language:Sounds/DialogVoices/"},
        };
        for (const auto& [root, path] : roots)
            files->setAssign(root, path);
        ASSERT_TRUE(gui->Load("gamedata:GUI/Fonts.agui"));
        hub->GetImageManager()->LoadList("images:Particles/_images.list", "Particles");
        // The start-up list's effect templates (magic stars, glints).
        hub->GetParticlesManager()->LoadList("particles:_particles.list", "");
        // The start-up lists' common sounds and click mark, here from stand-ins.
        LoadCommon();
        rooms = std::make_unique<CRoomsManager>();
        // Cleared last, so that lines logged while setting up do not count against the test's
        // empty-log checks.
        log.Clear();
    }
    void TearDown() override
    {
        // Released in the reverse order of creation: the rooms go while the GUI server is still
        // there, and both go before the base fixture takes down what it set up.
        rooms.reset();
        gui.reset();
        aVideoFrame::SetTextureFactory(nullptr);
        Fixture::TearDown();
    }

    // The list's rooms, then (once) the inventory room, loaded and initialised.
    Names AddDemo(bool withInventory)
    {
        Names names;
        // The names are copied out first, so the adding below walks its own vector and not the
        // manager's list with its moving cursor.
        aStringList& list = rooms->LoadRoomList(Demo);
        for (; !list.IsEnd(); list.Next())
            names.push_back(list.GetCurrent());
        for (const std::string& name : names)
            EXPECT_TRUE(rooms->AddRoom(name, Demo + name + "/", nullptr)) << name;
        // The inventory room is not in the investigation's list, so it is added, and later
        // initialised, by its own name. The second call of AddDemo passes false because
        // RemoveRooms(Demo) leaves this room in place.
        if (withInventory) {
            EXPECT_TRUE(rooms->AddRoom("Inventory", InventoryFolder, nullptr));
        }
        // One load serves all the rooms added above. The initialising calls come after it because
        // they work on loaded rooms.
        LoadAll();
        rooms->AfterLoadInitRooms(Demo, 0, 0);
        if (withInventory) {
            EXPECT_TRUE(rooms->AfterLoadInitRoom("Inventory", 0, 0));
        }
        // The items' first reset makes their script adapters and settles cross-room links.
        for (const auto& [name, room] : rooms->GetRooms())
            room->GetItemManager()->Reset();
        return names;
    }
    static Names ItemNames(CRoomBase& room)
    {
        Names names;
        for (const CSpyItem* item : room.GetItemManager()->GetItems())
            names.push_back(item->GetName());
        return names;
    }
    // Joins name and class, as in "Ladder:ZoomRoom", so that an exit which keeps its name but
    // changes its kind is noticed too.
    static Names ExitNames(CRoomBase& room)
    {
        Names names;
        for (const CSpyItem* item : room.GetExitItems())
            names.push_back(item->GetName() + ":" + item->GetClassName());
        return names;
    }

    // Order and additional names are ignored. An empty wanted list is satisfied by anything, so a
    // case with {} for its exits makes no claim that the room has none.
    static bool HasAll(const Names& names, const Names& wanted)
    {
        for (const std::string& w : wanted)
            if (std::find(names.begin(), names.end(), w) == names.end())
                return false;
        return true;
    }

    std::unique_ptr<GUI::Server> gui;
    std::unique_ptr<CRoomsManager> rooms;
};

TEST_F(DemoInvestigationRoomsTest, AddLoadRemoveAndAddAgain)
{
    // The rooms below come first; rooms added later to the sample follow them.
    const Names first{"Hall",   "Study", "Attic",    "Desk",  "Vase",  "BloodExamMicroscope", "DonationBin",
                      "Chest2", "Route", "DnaBench", "Bones", "Stone", "Graves",              "Crossword"};
    const Names added = AddDemo(true);
    // Has to be fatal: the next line steps first.size() places, 14 here, from the beginning of
    // added, which would run past the end of a shorter list.
    ASSERT_GE(added.size(), first.size());
    EXPECT_EQ(Names(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(first.size())), first);
    EXPECT_TRUE(log.Empty()) << log.Text();

    struct Case {
        const char* room;
        std::string dataFolder;
        std::u16string displayName;
        uint16_t width, height;
        Names exits;
        size_t items;
    };
    // Eleven of the fourteen leading rooms plus the inventory. Folder, name and size are compared
    // exactly, while exits and items are lower bounds: Hall passes with 15 items or more. The
    // inventory room is expected to measure 0 by 0.
    const Case cases[] = {
        {"Hall", "gamedata:_Locations/Rooms/Hall/", u"Entrance Hall", 1024, 630,
         {"Door:Door", "Ladder:ZoomRoom", "Bones:ZoomRoom", "Stone:ZoomRoom", "CemeteryDoor:Door"},
         15},
        {"Study", "gamedata:_Locations/Rooms/Study/", u"Study", 1024, 630,
         {"Desk:ZoomRoom", "Door:Door", "Vase:ZoomRoom", "Microscope:ZoomRoom", "DnaBench:ZoomRoom"}, 17},
        {"Attic", "gamedata:_Locations/Rooms/Attic/", u"Attic", 1024, 630, {"CarvedChest:ZoomRoom", "CarvedChest2:ZoomRoom"}, 8},
        {"Desk", "gamedata:_Locations/CloseUps/Desk/", u"Desk", 600, 400, {"RouteMap:ZoomRoom", "Newspaper:ZoomRoom"}, 4},
        {"Vase", "gamedata:_Locations/Puzzles/Vase/", u"Vase", 1024, 630, {}, 6},
        {"Route", "gamedata:_Locations/Puzzles/Route/", u"Road Map", 1600, 1000, {}, 24},
        {"DnaBench", "gamedata:_Locations/Puzzles/DnaBench/", u"DNA Bench", 1024, 630, {}, 14},
        {"Bones", "gamedata:_Locations/Puzzles/Bones/", u"Bones", 1024, 630, {}, 7},
        {"Stone", "gamedata:_Locations/Puzzles/Stone/", u"Gravestone", 1024, 630, {}, 6},
        {"Graves", "gamedata:_Locations/CloseUps/Graves/", u"Graves", 400, 360, {}, 23},
        {"Crossword", "gamedata:_Locations/Puzzles/Crossword/", u"Crossword", 1024, 630, {}, 19},
        {"Inventory", InventoryFolder, u"Inventory", 0, 0, {}, 16},
    };
    // Exits and item count of each case as the first load gave them, keyed by room name.
    std::map<std::string, std::pair<Names, size_t>> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        CRoomBase* room = rooms->GetRoom(c.room);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->GetState(), CRoomBase::StateLoaded);
        // The data folder is not the folder handed to AddRoom: Hall is added with
        // gamedata:_Investigations/1.Demo/Hall/ but takes its data from
        // gamedata:_Locations/Rooms/Hall/.
        EXPECT_EQ(room->GetPaths().dataFolder, c.dataFolder);
        EXPECT_EQ(room->GetDisplayName(), c.displayName);
        EXPECT_EQ(room->GetScaledWidth(), c.width);
        EXPECT_EQ(room->GetScaledHeight(), c.height);
        // Shared rooms gain exits and items as the sample grows: these are there.
        EXPECT_TRUE(HasAll(ExitNames(*room), c.exits)) << testing::PrintToString(ExitNames(*room));
        EXPECT_GE(ItemNames(*room).size(), c.items) << testing::PrintToString(ItemNames(*room));
        counts[c.room] = {ExitNames(*room), ItemNames(*room).size()};
        EXPECT_NE(room->GetBadClickSound(), nullptr);
        EXPECT_NE(room->GetClickMarkImage(), nullptr);
    }
    CRoomBase& hall = *rooms->GetRoom("Hall");
    CRoomBase& study = *rooms->GetRoom("Study");
    CRoomBase& attic = *rooms->GetRoom("Attic");
    // The two rooms cover both outcomes: Hall has ambience and no entry sound, Study has an entry
    // sound and no ambience.
    EXPECT_EQ(hall.GetAmbience().GetState(), aAmbientSoundSystem::Ready);
    EXPECT_EQ(study.GetAmbience().GetState(), aAmbientSoundSystem::Empty);
    ASSERT_NE(study.GetSoundOnEntry(), nullptr);
    EXPECT_EQ(hall.GetSoundOnEntry(), nullptr);
    EXPECT_EQ(study.GetDisplayNames().size(), 2u);
    EXPECT_EQ(study.GetDisplayNames().at("room_study_late"), u"Study at Night");
    // Compares pointers, so the background must be the very item that the lookup by room and item
    // name returns.
    EXPECT_EQ(rooms->GetRoom("Desk")->GetBackgroundItem(), rooms->GetItem("Desk", "BACKGROUND"));
    EXPECT_GT(hall.FindItem("HALL_BG")->GetWidth(), 0);
    // The Attic's hint settings from its room_ext.ini.
    const CRoomBase::HintSettings& hints = attic.GetHintSettings();
    EXPECT_TRUE(hints.roomTaskQuestItems);
    EXPECT_FALSE(hints.roomTaskClickItems);
    EXPECT_FALSE(hints.clickUseItems);
    EXPECT_EQ(hints.oneClickItems, (Names{"Key"}));
    EXPECT_TRUE(rooms->GetRoom("Hall")->GetHintSettings().clickUseItems);
    // Items of any room by their key text.
    EXPECT_EQ(rooms->GetItemByFullName("Inventory:KEY_INV"), rooms->GetItem("Inventory", "KEY_INV"));
    // The key as the inventory shows it: its picture and its name.
    EXPECT_EQ(rooms->GetItem("Inventory", "KEY_INV")->GetWidth(), 64);
    EXPECT_EQ(hub->GetString("KEY_INV", "Inventory"), u"Brass key");
    ASSERT_NE(hall.FindItem("Door")->GetScriptAdapter(), nullptr);
    // Compares addresses: the adapter has to refer to this room object, not merely to one of the
    // same name.
    EXPECT_EQ(&hall.FindItem("Door")->GetScriptAdapter()->GetRoom(), &hall);
    EXPECT_TRUE(log.Empty()) << log.Text();

    // Removed: the list's rooms go, the inventory room stays.
    rooms->RemoveRooms(Demo);
    // hall, study and attic refer to rooms that have just been removed, so from here on rooms are
    // looked up by name again.
    EXPECT_EQ(rooms->GetRooms().size(), 1u);
    EXPECT_TRUE(rooms->HasRoom("Inventory"));
    EXPECT_FALSE(rooms->HasItem("Hall", "Door"));
    EXPECT_TRUE(log.Empty()) << log.Text();

    // Added again: the same rooms, whole, with nothing of the first load left over.
    AddDemo(false);
    // The Inventory case is checked here as well, although that room was not removed: it must come
    // through the removal, and the second round of item resets, unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("again: ") + c.room);
        CRoomBase* room = rooms->GetRoom(c.room);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->GetState(), CRoomBase::StateLoaded);
        EXPECT_EQ(room->GetDisplayName(), c.displayName);
        // Stricter than in the first pass: the same exits in the same order and the same number of
        // items, so both a lost item and a doubled one would show.
        EXPECT_EQ(ExitNames(*room), counts[c.room].first);
        EXPECT_EQ(ItemNames(*room).size(), counts[c.room].second);
    }
    EXPECT_NE(rooms->GetRoom("Study")->GetSoundOnEntry(), nullptr);
    EXPECT_EQ(rooms->GetRoom("Hall")->GetAmbience().GetState(), aAmbientSoundSystem::Ready);
    EXPECT_TRUE(log.Empty()) << log.Text();
}

} // namespace
